// The demo's entry point in a web page. A page's program does not end by returning from main:
// the runtime is ended here with the demo's status, which the page then shows.
#include <emscripten.h>

#include "demo.h"

int main() {
    emscripten_force_exit(RunNeedleField());
    return 0;
}
