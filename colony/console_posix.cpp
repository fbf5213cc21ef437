// The console on a terminal: cells by cursor addressing and attributes by colour sequences
// (console_terminal.cpp), written into standard output ahead of the text; key presses from the
// terminal layer, which holds the terminal raw and hands it back however the program ends, and
// gives each key the character a Windows console reports for it.
#include <unistd.h>

#include "console.h"
#include "terminal/console_keys.h"
#include "console_terminal.h"
#include "terminal/terminal.h"
#include "writer.h"

void OpenConsole() {
    // Standard input and output are the console's input and output; Ctrl+C still ends it.
    TerminalOpen(STDIN_FILENO, 1, STDOUT_FILENO, colony::terminalFarewell);
}

void ClearConsole() {
    WriteTerminalClear(colony::out);
    std::fflush(colony::out);
}

void Select(int x, int y, int attr) {
    WriteTerminalSelect(colony::out, x, y, attr);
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
    ev->ch = TerminalConsoleCharacter(key);
    return 1;
}
