// primes: reads integers from standard input and prints each with its primality, between a
// begin line and an end line. Reading stops at the end of the input, at the first text that is
// not a number, or at the number 0, which is neither tested nor printed. A failed read or
// write ends the run with a line on standard error and status 1.
#include <cstdio>

#include "is_prime.h"
#include "read_int.h"
#include "standard_streams.h"

int main() {
    std::puts("primes : begin");
    int32_t n;
    // Once a write has failed the rest of the output would be lost too: stop reading.
    while (!std::ferror(stdout) && ReadInt(stdin, &n) == 1 && n != 0) {
        PrintOut("n=%d : %d\n", static_cast<int>(n), static_cast<int>(IsPrime(n)));
    }
    const StreamErrors errors = NoteStreamErrors();
    std::puts("primes : end");
    return EndRun("primes", errors);
}
