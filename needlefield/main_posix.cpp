// The Linux (X11) entry point of the demo: main, no arguments read.
#include "demo.h"

int main() {
    return RunNeedleField();
}
