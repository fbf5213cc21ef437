// The pause and the clock with POSIX calls. The clock is wall time since the process started,
// not the CPU time the C library's clock() would count. Apart from the threads port so that
// tests can put a clock and pauses of their own beside the real threads and lock.
#include <time.h>

#include <cerrno>

#include "threads.h"

void SleepMs(int ms) {
    timespec t{ms / 1000, (ms % 1000) * 1000000L};
    while (nanosleep(&t, &t) != 0 && errno == EINTR) {
    }
}

static timespec Now() {
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t;
}

static const timespec started = Now();

long Clock() {
    timespec t = Now();
    long long ns = (static_cast<long long>(t.tv_sec) - started.tv_sec) * 1000000000LL +
                   (t.tv_nsec - started.tv_nsec);
    return static_cast<long>(ns / 1000000);
}
