// The check in a web page: the report on standard error (the page shows it), then the end a
// shell reports for a program killed by the abort signal, 128 + 6. The runtime's own abort
// would end in an exception the page reports as a fault instead of a status.
#include "check.h"

#include <emscripten.h>

#include <cstdio>
#include <cstdlib>

// The status a POSIX shell gives a process the abort signal ended.
const int abortStatus = 134;

void CheckFailed(const char* condition, const char* file, int line) {
    fprintf(stderr, "Assertion failed: %s, file %s, line %d\n", condition, file, line);
    fflush(stderr);
    emscripten_force_exit(abortStatus);
}
