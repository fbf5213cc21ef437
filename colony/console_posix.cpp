// The console on a terminal: cells by cursor addressing and attributes by colour sequences,
// written into standard output ahead of the text; key presses from the terminal layer, which
// holds the terminal raw and hands it back however the program ends.
#include <unistd.h>

#include <cstdint>

#include "console.h"
#include "console_posix.h"
#include "terminal.h"
#include "writer.h"

// Handed back with the terminal: default colours, and the cursor below the field so that
// what follows doesn't overwrite the picture.
static const char farewell[] = "\x1b[0m\x1b[27;1H";

// The text attribute's colour number 0..7 (1 blue, 2 green, 4 red) as the terminal's colour
// number (1 red, 2 green, 4 blue).
static const int terminalColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};

void OpenConsole() {
    // Standard input and output are the console's input and output; Ctrl+C still ends it.
    TerminalOpen(STDIN_FILENO, 1, STDOUT_FILENO, farewell);
}

void ClearConsole() {
    // On black, as the Windows console clears: the terminal fills the cleared cells with the
    // colour in force.
    std::fputs("\x1b[0;40m\x1b[H\x1b[2J", colony::out);
    std::fflush(colony::out);
}

void Select(int x, int y, int attr) {
    // The console takes the cell as two 16-bit numbers; a cell it can't address leaves the
    // cursor where it was.
    const int column = static_cast<int16_t>(x);
    const int row = static_cast<int16_t>(y);
    if (column >= 0 && row >= 0)
        std::fprintf(colony::out, "\x1b[%d;%dH", row + 1, column + 1);
    const int fg = attr & 15;
    const int bg = (attr >> 4) & 15;
    const int fgCode = (fg & 8 ? 90 : 30) + terminalColour[fg & 7];
    const int bgCode = (bg & 8 ? 100 : 40) + terminalColour[bg & 7];
    std::fprintf(colony::out, "\x1b[%d;%dm", fgCode, bgCode);
}

int ConsoleCharacter(const TerminalKey& key) {
    if (key.name != terminalKeyCharacter) {
        return 0;
    }
    if (key.code < 0 || key.code > 255) {
        return '?';
    }
    return static_cast<signed char>(static_cast<unsigned char>(key.code));
}

// The default SIGPIPE ends the program at the write that finds the reader gone; a failed
// write that gets here is an error to report (the caller chose to ignore SIGPIPE).
bool OutputReaderGone() {
    return false;
}

int ReadKeyEvent(KeyEvent* ev) {
    TerminalKey key;
    if (!TerminalReadKey(&key))
        return 0;
    // A terminal sends no releases: every key is a press.
    ev->isKey = 1;
    ev->down = 1;
    ev->ch = ConsoleCharacter(key);
    return 1;
}
