// The console as a terminal's byte stream, for the ports that have a terminal rather than a
// Windows console (the Linux terminal, the web page's terminal): cells and attributes become
// cursor-addressing and colour sequences written into the output ahead of the text, so that
// every build gives the same picture (keys read as the character a Windows console would report
// come from the terminal layer's terminal/console_keys.h). Plain code, no terminal.
#pragma once

#include <cstdio>

// Handed back with the terminal at the end: default colours, and the cursor below the field
// so that what follows doesn't overwrite the picture.
namespace colony {
extern const char terminalFarewell[];
} // namespace colony

// Blanks the terminal on black and puts the cursor at cell (0, 0).
void WriteTerminalClear(std::FILE* out);

// Moves the cursor to column x, row y and sets the colours of attribute attr.
void WriteTerminalSelect(std::FILE* out, int x, int y, int attr);

struct KeyEvent;

// The console event of a key the terminal sent, whose character is ch: a terminal sends no
// releases, so every key is a press. Returns 1, as ReadKeyEvent does for an event.
int TerminalKeyPress(KeyEvent* ev, int ch);

// ClearConsole and Select (console.h) are these sequences written into colony::out, for every
// port with a terminal.
