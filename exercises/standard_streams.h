// How the console exercises end a run: a failed read of standard input or a failed write to
// standard output is never success. Each failure gives one line on standard error, worded as
// the standard text tools word it, and exit status 1:
//   primes: write error: No space left on device
//   echotwice: read error: Is a directory
// A reader that goes away before the output ends is no error to report: the program ends
// quietly. On Linux the default SIGPIPE ends it at the failed write, as it ends cat (a caller
// that ignores SIGPIPE gets "write error: Broken pipe", as from cat). Windows has no such
// signal: the failed write names the closed pipe, and the run ends without a message, with
// status 1.
//
// Compiled into each exercise (the programs link nothing of one another); the build picks
// standard_streams_posix.cpp or standard_streams_win32.cpp.
#pragma once

// printf onto standard output, handed to the stream as one block: formatted first, then written.
// The Windows runtime's formatted output puts characters one at a time, and under Wine each line
// feed put so writes the stream's buffer through: a system call per line into a pipe or a file,
// where a block of lines belongs. The bytes and their order are printf's.
int PrintOut(const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;

// What failed on the standard streams: errno as it stood at the failing call, 0 where nothing
// failed.
struct StreamErrors {
    int read;
    int write;
    // The write failed because the reading end of the output pipe was closed.
    bool readerGone;
};

// Call where the program's loop over the streams has stopped, before anything else can change
// errno: the loops stop at the first failure, so errno still gives its reason.
StreamErrors NoteStreamErrors();

// Flushes standard output, reports each failure on standard error and returns the exit
// status: 0 when both streams served the whole run, 1 otherwise.
int EndRun(const char* program, StreamErrors errors);

// Port: whether the write to standard output that has just failed found the reading end of a
// pipe closed.
bool ReaderWentAway();
