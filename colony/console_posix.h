// What the terminal console port decides without a terminal: how a decoded key reads as the
// character a Windows console would report, so that both builds give the same key lines.
#pragma once

#include "keys.h"

// The key's code as a signed 8-bit value when below 256, '?' above, and 0 for a key without a
// character. Alt does not change it.
int ConsoleCharacter(const TerminalKey& key);
