// The web screen port alone, for the page's tests: draws the lines the page's address gives
// (?args=X0,Y0,X1,Y1,...: from each first point to each second, as the program draws a side)
// on the page's canvas, and ends.
#include <emscripten.h>

#include <cstdlib>

#include "screen.h"

int main(int argc, char** argv) {
    if (!ScreenOpen()) {
        emscripten_force_exit(1);
    }
    for (int k = 1; k + 3 < argc; k += 4) {
        ScreenMoveTo(std::atoi(argv[k]), std::atoi(argv[k + 1]));
        ScreenLineTo(std::atoi(argv[k + 2]), std::atoi(argv[k + 3]));
    }
    ScreenRelease();
    emscripten_force_exit(0);
    return 0;
}
