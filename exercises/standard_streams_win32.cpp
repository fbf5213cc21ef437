#include "standard_streams.h"

#include <cstdlib>

#include <winerror.h>

// errno says only "invalid argument" for a write into a pipe nobody reads; the system's own
// code, which the runtime keeps beside errno, names it. Windows reports the pipe being closed
// or broken, Wine that it is not connected.
bool ReaderWentAway() {
    const unsigned long code = _doserrno;
    return code == ERROR_NO_DATA || code == ERROR_BROKEN_PIPE || code == ERROR_PIPE_NOT_CONNECTED;
}
