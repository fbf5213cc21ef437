// The pause and the clock on Win32: Sleep, and the runtime's clock, which counts wall time
// since the process started. Apart from the threads port so that tests can put a clock and
// pauses of their own beside the real threads and lock.
#include <windows.h>

#include <ctime>

#include "threads.h"

void SleepMs(int ms) {
    Sleep(static_cast<DWORD>(ms));
}

long Clock() {
    return static_cast<long>(clock());
}
