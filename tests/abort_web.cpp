// A program that stops on a fault, for the web build's tests of what a page and scripts/run
// --web make of one: it writes a line, then aborts.
#include <cstdio>
#include <cstdlib>

int main() {
    std::puts("before the abort");
    std::fflush(stdout);
    std::abort();
}
