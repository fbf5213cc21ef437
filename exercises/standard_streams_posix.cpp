#include "standard_streams.h"

// The default SIGPIPE ends the program at the write that finds the reader gone, before any
// report: a failed write that gets here is an error to report, EPIPE included (the caller
// chose to ignore SIGPIPE, and cat reports it then too).
bool ReaderWentAway() {
    return false;
}
