// Must not compile: the window-side contract is fbw's own (fbw/src), out of reach of a program's
// test, which sees fbw's public headers and the null side's control (fbw_testing) only.
#include "fbw_window.h"

int main() {
    return 0;
}
