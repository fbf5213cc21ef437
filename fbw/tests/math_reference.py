#!/usr/bin/env python3
"""Writes the tables the drawing's trigonometry is built from and checked against, from
mpmath at 300 bits, every value rounded to the nearest double:

  fbw/fbw_math_table.h     pi/2 in parts for the reduction, sin and cos of j/128 in two parts
  fbw/tests/math_cases.h   arguments and correctly rounded sin, cos and acos (math_test.cpp)

Run from anywhere: python3 fbw/tests/math_reference.py. The random cases come from a fixed
seed, so a rerun writes the same files."""
import math
import os
import random
import subprocess

import mpmath
from mpmath import mp, mpf
from mpmath.libmp import round_nearest, to_float

mp.prec = 300
HERE = os.path.dirname(os.path.abspath(__file__))
FBW = os.path.dirname(HERE)

# The drawing's full turn, slightly less than two pi; needle angles are it minus acos, +- 0.6.
FULL_TURN = 6.28318530717958
# The reduction's range (see fbw_math.cpp), and the largest multiple of pi/2 inside it.
REDUCTION_LIMIT = 3.0 * 2.0**26
LAST_MULTIPLE = int(REDUCTION_LIMIT / 1.5707963267948966)


def nearest(value):
    return to_float(mpf(value)._mpf_, rnd=round_nearest)


def parts(width, count):
    """pi/2 as a sum of count doubles, each of width bits but the last, of 53."""
    rest = mp.pi / 2
    out = []
    for i in range(count):
        bits = 53 if i == count - 1 else width
        exponent = int(mpmath.floor(mpmath.log(abs(rest), 2)))
        quantum = mpf(2) ** (exponent - bits + 1)
        part = mpmath.floor(rest / quantum + mpf(1) / 2) * quantum
        out.append(nearest(part))
        rest -= part
    return out


def split(value):
    high = nearest(value)
    return high, nearest(value - high)


def write_table():
    lines = ["// Written by fbw/tests/math_reference.py (mpmath, 300 bits): do not edit.",
             "#pragma once", "",
             "// pi/2 in parts of 50 bits (a multiple below 8 times each is exact) and of 26 bits",
             "// (a multiple below 2^27), the last part of 53 bits each.",
             "const double pio2Short[] = {%s};" % ", ".join(p.hex() for p in parts(50, 4)),
             "const double pio2Long[] = {%s};" % ", ".join(p.hex() for p in parts(26, 8)),
             "", "// The double nearest pi, and sin and cos of j/128, j = 0..102, each as high and"
             " low double.",
             "const double piHigh = %s;" % nearest(mp.pi).hex(),
             "struct SinCosEntry {", "    double sinHigh, sinLow, cosHigh, cosLow;", "};",
             "const SinCosEntry sinCosTable[] = {"]
    for j in range(103):
        a = mpf(j) / 128
        s, c = split(mpmath.sin(a)), split(mpmath.cos(a))
        lines.append("    {%s, %s, %s, %s}," % (s[0].hex(), s[1].hex(), c[0].hex(), c[1].hex()))
    lines.append("};")
    with open(os.path.join(FBW, "fbw_math_table.h"), "w") as out:
        out.write("\n".join(lines) + "\n")


def near_multiples(rng):
    """Doubles next to multiples of pi/2, where the reduction cancels most."""
    out = []
    ks = list(range(1, 9)) + [rng.randrange(9, LAST_MULTIPLE) for _ in range(24)] + [LAST_MULTIPLE]
    for k in ks:
        centre = nearest(k * mp.pi / 2)
        out.append(centre)
        for step in (1, 2):
            out.append(centre + step * (centre - nearest(centre * (1 - 2.0**-52))))
        out.append(-centre)
    return [x for x in out if abs(x) < REDUCTION_LIMIT]


# Arguments whose values lie so close to a midpoint between two doubles that the quick pair
# (2^-67 accurate) rounds them the wrong way: found by the long check with the accurate pair
# switched off. They fail the unit test when the rounding test lets the quick pair through.
HARD_SINCOS = ["0x1.f90877fcdd822p+0", "0x1.2bd7a91b478d5p+2", "0x1.c3b6a3a930b3dp+1",
               "-0x1.6ad2c20cd8d21p+2", "0x1.7907a25a0d61cp+0", "0x1.af64a6f620e64p-5",
               "0x1.266b31cc5ac1p+4"]
HARD_ACOS = ["0x1.731cad198c40ap-1", "0x1.378d3dfa7f514p-1"]


def sincos_arguments(rng):
    args = [0.0, -0.0, 2.0**-30, -2.0**-600, 0.6, -0.6, FULL_TURN, FULL_TURN - 1.5707963267948966,
            FULL_TURN - 1.5707963267948966 + 0.6, 3.141592653589793, 0.78539816339744828,
            0.78539816339744839, 100.5 / 128, -101.0 / 128]
    args += [float.fromhex(h) for h in HARD_SINCOS] + near_multiples(rng)
    args += [rng.uniform(-7.0, 7.0) for _ in range(700)]  # needle directions and barbs
    args += [rng.uniform(-0.8, 0.8) * 2.0**-rng.randrange(0, 40) for _ in range(60)]
    # the figure's phase
    args += [2.0**rng.uniform(3, math.log2(REDUCTION_LIMIT)) for _ in range(300)]
    phase = 0.0  # the demo's own phases: 0.05 added per frame
    for frame in range(1, 200001):
        phase += 0.05
        if frame % 1000 == 0:
            args.append(phase)
    return args


def acos_arguments(rng):
    args = [0.0, -0.0, 1.0, -1.0, 0.5, -0.5, 0.5 - 2.0**-54, -0.5 + 2.0**-54, 1 - 2.0**-53,
            -1 + 2.0**-53, 8.0 / 11, -8.0 / 11, 2.0**-1000]
    args += [float.fromhex(h) for h in HARD_ACOS]
    args += [rng.uniform(-1.0, 1.0) for _ in range(500)]
    for _ in range(150):
        d = 2.0**-rng.uniform(1, 53)
        args += [1 - d, d - 1]
    for _ in range(300):  # dx / trunc(sqrt(dx^2 + dy^2)), as the needles divide
        dx, dy = rng.randrange(-46340, 46341), rng.randrange(-46340, 46341)
        d = math.isqrt(dx * dx + dy * dy)
        if d:
            args.append(dx / d)
    return args


def write_cases():
    rng = random.Random(18)
    lines = ["// Written by fbw/tests/math_reference.py (mpmath, 300 bits): do not edit.",
             "// Arguments and the nearest doubles to sin and cos (or to acos) of them.",
             "#pragma once", "", "struct SinCosCase {", "    double x, sine, cosine;", "};",
             "struct AcosCase {", "    double x, arcCosine;", "};", "",
             "const SinCosCase sinCosCases[] = {"]
    for x in sincos_arguments(rng):
        sine = x if x == 0 else nearest(mpmath.sin(mpf(x)))  # sin(-0) is -0
        lines.append("    {%s, %s, %s}," % (x.hex(), sine.hex(),
                                            nearest(mpmath.cos(mpf(x))).hex()))
    lines += ["};", "", "const AcosCase acosCases[] = {"]
    for x in acos_arguments(rng):
        lines.append("    {%s, %s}," % (x.hex(), nearest(mpmath.acos(mpf(x))).hex()))
    lines.append("};")
    with open(os.path.join(HERE, "math_cases.h"), "w") as out:
        out.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    write_table()
    write_cases()
    # In the repository's style, as every C++ file is.
    subprocess.run(["clang-format", "-i", os.path.join(FBW, "fbw_math_table.h"),
                    os.path.join(HERE, "math_cases.h")], check=True)
