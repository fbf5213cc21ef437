// The clock in a web page: the page's monotonic milliseconds since the program started. The
// pause is the scheduler's (threads_web.cpp).
#include <emscripten.h>

#include "threads.h"

static const double started = emscripten_get_now();

long Clock() {
    return static_cast<long>(emscripten_get_now() - started);
}
