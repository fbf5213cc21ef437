// The console on a terminal: cells by cursor addressing and attributes by colour sequences
// (console_terminal.cpp, which writes them into colony::out: standard output here); key
// presses from the terminal layer, which holds the terminal raw and hands it back however the
// program ends, and gives each key the character a Windows console reports for it.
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

// The default SIGPIPE ends the program at the write that finds the reader gone; a failed
// write that gets here is an error to report (the caller chose to ignore SIGPIPE).
bool OutputReaderGone() {
    return false;
}

int ReadKeyEvent(KeyEvent* ev) {
    TerminalKey key;
    if (!TerminalReadKey(&key))
        return 0;
    return TerminalKeyPress(ev, TerminalConsoleCharacter(key));
}
