// The Windows runtime's random generator, written out apart from the program's own, so that
// tests can rebuild what a thread draws from a given seed.
#pragma once

inline unsigned Lcg(unsigned* state) {
    *state = *state * 214013u + 2531011u;
    return (*state >> 16) & 0x7FFF;
}
