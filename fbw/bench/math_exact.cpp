// The drawing's trigonometry replaced by exact values rounded to the nearest double (from
// libquadmath's 113 bits): linked instead of fbw_math.cpp, it draws the frames exact arithmetic
// gives, which bench/exact_frames.py compares with the goldens.
#include <quadmath.h>

#include "fbw/fbw_math.h"

void FbwSinCos(double x, double* sine, double* cosine) {
    *sine = static_cast<double>(sinq(x));
    *cosine = static_cast<double>(cosq(x));
}

double FbwSin(double x) {
    return static_cast<double>(sinq(x));
}

double FbwCos(double x) {
    return static_cast<double>(cosq(x));
}

double FbwAcos(double x) {
    return static_cast<double>(acosq(x));
}
