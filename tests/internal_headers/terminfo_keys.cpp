// Must not compile: the terminfo key table is the terminal layer's own (terminal/src), out of
// reach of a program's test, which sees include/terminal only.
#include "terminfo_keys.h"

int main() {
    return 0;
}
