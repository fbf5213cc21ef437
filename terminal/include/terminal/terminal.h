// The terminal a Linux console port takes its keys from: raw mode entered once, and the
// terminal handed back exactly as it was found on every way out of the program: return from
// main, exit from any thread, and every signal whose default action ends the process, crashes
// included (SIGHUP, SIGINT, SIGTERM, SIGUSR1, SIGALRM, SIGSEGV, SIGABRT, the real-time signals,
// ...), after which the signal ends the program as it would have, with the same status and
// core. A stop (SIGTSTP) hands it back too, and the program is raw again once continued in the
// foreground; a program continued in the background hands the terminal back when it ends
// without waiting to be brought to the foreground.
#pragma once

#include "terminal/keys.h"

// Takes the terminal behind `input` for single key presses: no echo, no line editing, Ctrl+Z,
// Ctrl+S and Ctrl+Q as keys. keySignals 1: Ctrl+C and Ctrl+\ still end the program through
// their signals; 0: they are keys like any other. Which byte strings are keys comes from the
// description of $TERM, with the common forms when there is none.
// `farewell` (null: none) is written to `output` each time the terminal is handed back, when
// that output is a terminal.
// Returns 1 when input is a terminal, now raw; 0 when it is not, or when the terminal was
// taken before: keys are then read from it as they come.
int TerminalOpen(int input, int keySignals, int output, const char* farewell);

// Waits for the next key press. Returns 0 once the input has ended or can no longer be read.
// One thread at a time.
int TerminalReadKey(TerminalKey* key);

// Hands the terminal back now, for good, and puts back the signal actions found at open.
void TerminalClose();
