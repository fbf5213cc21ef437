// Keys a terminal sent, as a Windows console reports their presses: what the console ports that
// read a terminal (Linux's, the web page's) give where the Windows build reads the console's
// input records. Plain code over a decoded key.
#pragma once

#include "terminal/keys.h"

// The character of the key event a Windows console reports for the key (uChar.AsciiChar), as a
// signed 8-bit value: the key's code below 256, '?' above (no character of the console's code
// page), 0 for a key without a character. Where a terminal sends a key as another character
// or as a sequence, the console's character for that key: Backspace's DEL is 8, Shift+Tab's
// sequence is Tab, 9. Alt does not change the character.
int TerminalConsoleCharacter(const TerminalKey& key);
