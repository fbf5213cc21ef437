// The console as a terminal's byte stream, for the ports that have a terminal rather than a
// Windows console (the Linux terminal, the web page's terminal): cells and attributes become
// cursor-addressing and colour sequences written into the output ahead of the text, and keys
// decoded from the terminal's bytes read as the character a Windows console would report, so
// that every build gives the same picture and the same key lines. Plain code, no terminal.
#pragma once

#include <cstdio>

#include "terminal/keys.h"

// Handed back with the terminal at the end: default colours, and the cursor below the field
// so that what follows doesn't overwrite the picture.
namespace colony {
extern const char terminalFarewell[];
} // namespace colony

// Blanks the terminal on black and puts the cursor at cell (0, 0).
void WriteTerminalClear(std::FILE* out);

// Moves the cursor to column x, row y and sets the colours of attribute attr.
void WriteTerminalSelect(std::FILE* out, int x, int y, int attr);

// The key's code as a signed 8-bit value when below 256, '?' above, and 0 for a key without a
// character. Alt does not change it.
int ConsoleCharacter(const TerminalKey& key);
