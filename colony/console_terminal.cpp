// Cells and attributes as the escape sequences every terminal of the last decades reads.
#include "console_terminal.h"

#include <cstdint>

#include "console.h"
#include "writer.h"

namespace colony {
const char terminalFarewell[] = "\x1b[0m\x1b[27;1H";
} // namespace colony

// The text attribute's colour number 0..7 (1 blue, 2 green, 4 red) as the terminal's colour
// number (1 red, 2 green, 4 blue).
static const int terminalColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};

void WriteTerminalClear(std::FILE* out) {
    // On black, as the Windows console clears: the terminal fills the cleared cells with the
    // colour in force.
    std::fputs("\x1b[0;40m\x1b[H\x1b[2J", out);
}

void WriteTerminalSelect(std::FILE* out, int x, int y, int attr) {
    // The console takes the cell as two 16-bit numbers; a cell it can't address leaves the
    // cursor where it was.
    const int column = static_cast<int16_t>(x);
    const int row = static_cast<int16_t>(y);
    if (column >= 0 && row >= 0)
        std::fprintf(out, "\x1b[%d;%dH", row + 1, column + 1);
    const int fg = attr & 15;
    const int bg = (attr >> 4) & 15;
    const int fgCode = (fg & 8 ? 90 : 30) + terminalColour[fg & 7];
    const int bgCode = (bg & 8 ? 100 : 40) + terminalColour[bg & 7];
    std::fprintf(out, "\x1b[%d;%dm", fgCode, bgCode);
}

int TerminalKeyPress(KeyEvent* ev, int ch) {
    ev->isKey = 1;
    ev->down = 1;
    ev->ch = ch;
    return 1;
}

void ClearConsole() {
    WriteTerminalClear(colony::out);
    std::fflush(colony::out);
}

void Select(int x, int y, int attr) {
    WriteTerminalSelect(colony::out, x, y, attr);
}
