// The drawing's own sine, cosine and arc cosine: accurate, and the same bits on every target.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>

#include "fbw/fbw_math.h"
#include "math_cases.h"

namespace {

uint64_t Bits(double value) {
    uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

uint64_t Mix(uint64_t hash, double value) {
    uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return (hash ^ bits) * 1099511628211ull;
}

const double fullTurn = 6.28318530717958;
const double halfPi = 1.5707963267948966; // the double nearest pi/2

TEST(Math, ExactValuesTheDrawingDependsOn) {
    EXPECT_EQ(FbwAcos(0.0), halfPi);
    EXPECT_EQ(FbwAcos(1.0), 0.0);
    EXPECT_EQ(FbwAcos(-1.0), 2.0 * halfPi);
    EXPECT_EQ(FbwSin(0.0), 0.0);
    EXPECT_EQ(FbwCos(0.0), 1.0);
    // Straight below: the cosine of fullTurn - pi/2 is a tiny negative number, so a needle
    // pointing down truncates one pixel to the left.
    EXPECT_LT(FbwCos(fullTurn - halfPi), 0.0);
    EXPECT_GT(FbwCos(fullTurn - halfPi), -1e-14);
    EXPECT_TRUE(std::isnan(FbwAcos(1.5)));
    EXPECT_TRUE(std::isnan(FbwAcos(std::nan(""))));
}

// Every result is the double nearest the true value (mpmath's, in math_cases.h): over the
// needles' directions and barbs, the figure's phase far along, and the arguments next to
// multiples of pi/2 and next to +-1 where the reduction and the arc cosine cancel most.
TEST(Math, CorrectlyRounded) {
    int wrong = 0;
    for (const SinCosCase& c : sinCosCases) {
        double s = 0.0, co = 0.0;
        FbwSinCos(c.x, &s, &co);
        EXPECT_EQ(Bits(s), Bits(c.sine)) << std::hexfloat << "sin " << c.x << " " << s;
        EXPECT_EQ(Bits(co), Bits(c.cosine)) << std::hexfloat << "cos " << c.x << " " << co;
        EXPECT_EQ(Bits(FbwSin(c.x)), Bits(s));
        EXPECT_EQ(Bits(FbwCos(c.x)), Bits(co));
        EXPECT_EQ(Bits(FbwSin(-c.x)), Bits(-s)); // odd and even, bit for bit
        EXPECT_EQ(Bits(FbwCos(-c.x)), Bits(co));
        wrong += Bits(s) != Bits(c.sine) || Bits(co) != Bits(c.cosine);
    }
    for (const AcosCase& c : acosCases) {
        const double a = FbwAcos(c.x);
        EXPECT_EQ(Bits(a), Bits(c.arcCosine)) << std::hexfloat << "acos " << c.x << " " << a;
        wrong += Bits(a) != Bits(c.arcCosine);
    }
    EXPECT_EQ(wrong, 0);
}

// The bits over the directions a needle can take toward any target within 300 pixels. The
// value was computed by the native build; every build must compute the same bits, which no
// platform math library promises.
TEST(Math, SameBitsOnEveryTarget) {
    uint64_t hash = 1469598103934665603ull;
    for (int dx = -300; dx <= 300; ++dx) {
        for (int dy = -300; dy <= 300; ++dy) {
            const int d = static_cast<int>(std::sqrt(static_cast<double>(dx * dx + dy * dy)));
            if (d == 0) {
                continue;
            }
            double a = FbwAcos(static_cast<double>(dx) / d);
            if (dy > 0) {
                a = fullTurn - a;
            }
            double s = 0.0, c = 0.0;
            hash = Mix(hash, a);
            FbwSinCos(-a, &s, &c);
            hash = Mix(Mix(hash, s), c);
            FbwSinCos(fullTurn - a + 0.6, &s, &c);
            hash = Mix(Mix(hash, s), c);
            FbwSinCos(fullTurn - a - 0.6, &s, &c);
            hash = Mix(Mix(hash, s), c);
        }
    }
    EXPECT_EQ(hash, 0x9c765a0a497a038full) << std::hex << hash;
}

} // namespace
