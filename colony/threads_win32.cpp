// Threads and lock on Win32, through the runtime as the program has always used them:
// _beginthread with the executable's default stack and a critical section. The pause and the
// clock are in clock_win32.cpp.
#include <windows.h>

#include <cstdlib>
#include <process.h>

#include "threads.h"

static CRITICAL_SECTION section;

void InitSection() {
    InitializeCriticalSection(&section);
}
void EnterSection() {
    EnterCriticalSection(&section);
}
void LeaveSection() {
    LeaveCriticalSection(&section);
}

int StartThread(void (*body)(void*), void* arg) {
    // Stack size 0: the default that the executable's header sets for every thread.
    return _beginthread(body, 0, arg) != static_cast<uintptr_t>(-1);
}

unsigned long ThreadStackSize() {
    return 0;
}

void EndProgram() {
    std::exit(0);
}
