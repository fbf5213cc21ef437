// Sine, cosine and arc cosine rounded correctly: each result is the double nearest the true
// value, so every target computes the same bits and the pixels equal those of exact arithmetic.
// Only IEEE double additions, multiplications, divisions and square roots are used, in a fixed
// order (no fused multiply-add, no extended precision), which every target rounds alike.
//
// Method: each value is first computed as an unevaluated sum of two doubles (high + low, about
// 106 bits) with a relative error below 2^-100 (2^-103.9 the largest seen), far below the half ulp
// that decides the rounding, and then rounded once: high + low. A quick version of the pair, within
// 2^-59, decides nearly every rounding; only the few values too close to a midpoint for it take the
// accurate one. A true value would have to lie within 2^-100 of the midpoint between two doubles to
// be rounded the wrong way; for random arguments that happens about once in 2^46 calls.
// - Sine and cosine subtract the nearest multiple k of pi/2, with pi/2 held in parts whose
//   multiples by k are exact (parts of 50 bits for |k| < 8, the needles' angles; of 26 bits for
//   |k| < 2^27, the figure's growing phase), each subtraction exact or its error kept, so the
//   reduced argument r keeps its relative precision even next to a multiple of pi/2. Then
//   r = j/128 + b, and sin and cos of r come from a table of sin and cos of j/128 and short
//   series in b (|b| <= 1/256), in two-double arithmetic where the terms are large enough to need
//   it.
// - The arc cosine starts from a double approximation y0 within about an ulp, and corrects it
//   by one step of Newton's method with its second-order term, on cos(y) = x, or near x = +-1 on
//   2 sin^2(y/2) = 1 - x and 2 cos^2(y/2) = 1 + x, where the differences 1 - x and 1 + x are exact
//   and the step keeps its relative precision as y0 goes to 0 or pi.
#include "fbw/fbw_math.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "fbw_math_table.h"

namespace {

const double twoOverPi = 0x1.45f306dc9c883p-1;
// pi/2 = pio2High + pio2Low, the high part the double nearest to pi/2.
const double pio2High = 0x1.921fb54442d18p+0;
const double pio2Low = 0x1.1a62633145c07p-54;

// Below this, the multiple of pi/2 is below 8: the short parts of pi/2 do.
const double shortReductionLimit = 11.0;
// Below this, the multiple of pi/2 stays below 2^27 (x * 2/pi <= 0.955 * 2^27), so its
// products with the 26-bit parts are exact. The demo's phase grows by at most 0.05 a frame at
// most 34 frames a second: it stays below this for more than three and a half years.
const double reductionLimit = 3.0 * 67108864.0;
// A bound on the relative error of the quick pairs: the analysis gives about 2^-63 at worst,
// and 2^-67.5 was the largest seen over two million arguments.
const double quickError = 0x1p-59;
// Below this, sin(x) rounds to x and cos(x) to 1.
const double tinyArgument = 0x1p-27;

// high + low, |low| at most about half an ulp of high.
struct Pair {
    double high;
    double low;
};

// a + b exactly.
inline Pair TwoSum(double a, double b) {
    const double s = a + b;
    const double v = s - a;
    return {s, (a - (s - v)) + (b - v)};
}

// a + b exactly, for |a| >= |b| (or a = 0).
inline Pair FastTwoSum(double a, double b) {
    const double s = a + b;
    return {s, b - (s - a)};
}

// a split into two halves of 26 bits each, whose products are exact.
inline Pair Split(double a) {
    const double t = 134217729.0 * a; // 2^27 + 1
    const double high = t - (t - a);
    return {high, a - high};
}

// a * b exactly (no overflow or underflow occurs for the values here).
inline Pair TwoProduct(double a, double b) {
    const double p = a * b;
    const Pair x = Split(a);
    const Pair y = Split(b);
    return {p, ((x.high * y.high - p) + x.high * y.low + x.low * y.high) + x.low * y.low};
}

inline Pair Add(Pair a, Pair b) {
    Pair s = TwoSum(a.high, b.high);
    const Pair t = TwoSum(a.low, b.low);
    s = FastTwoSum(s.high, s.low + t.high);
    return FastTwoSum(s.high, s.low + t.low);
}

inline Pair Multiply(Pair a, Pair b) {
    const Pair p = TwoProduct(a.high, b.high);
    return FastTwoSum(p.high, p.low + (a.high * b.low + a.low * b.high));
}

inline Pair Negate(Pair a) {
    return {-a.high, -a.low};
}

// -1/6 and 1/120, the first sine terms after r, and 1/24, the cosine's after -r^2/2, as pairs.
const Pair sineThird = {-0x1.5555555555555p-3, -0x1.5555555555555p-57};
const Pair sineFifth = {0x1.1111111111111p-7, 0x1.1111111111111p-63};
const Pair cosineFourth = {0x1.5555555555555p-5, 0x1.5555555555555p-59};

// x = k pi/2 + r, r returned as a pair; the result is k modulo 4. For |x| <= reductionLimit.
int Reduce(double x, Pair* r) {
    if (std::fabs(x) < 0.78) {
        *r = {x, 0.0};
        return 0;
    }
    const double scaled = x * twoOverPi;
    const int64_t whole = static_cast<int64_t>(scaled < 0.0 ? scaled - 0.5 : scaled + 0.5);
    const double k = static_cast<double>(whole);
    const bool isShort = std::fabs(x) < shortReductionLimit;
    const double* parts = isShort ? pio2Short : pio2Long;
    const int count = isShort ? 4 : 8;
    // x and k times the first part lie within a factor of two: exact. The next subtractions are
    // exact while the difference is small, that is next to a multiple of pi/2; once it is large
    // their errors, kept in low, are small beside it.
    double s = x - k * parts[0];
    double low = 0.0;
    for (int i = 1; i < count; ++i) {
        const Pair t = TwoSum(s, -k * parts[i]);
        s = t.high;
        low += t.low;
    }
    *r = TwoSum(s, low);
    return static_cast<int>(whole & 3); // two's complement: the residue modulo 4
}

// sin(r) and cos(r) for |r| <= 0.8.
void SinCosNear(Pair r, Pair* sine, Pair* cosine) {
    const double scaled = r.high * 128.0;
    const int j = static_cast<int>(scaled < 0.0 ? scaled - 0.5 : scaled + 0.5);
    const SinCosEntry& entry = sinCosTable[j < 0 ? -j : j];
    const Pair tableSine =
        j < 0 ? Pair{-entry.sinHigh, -entry.sinLow} : Pair{entry.sinHigh, entry.sinLow};
    const Pair tableCosine = {entry.cosHigh, entry.cosLow};
    // r.high - j/128 is exact: both are multiples of r.high's ulp and the difference is small.
    const Pair b = TwoSum(r.high - static_cast<double>(j) * 0.0078125, r.low);
    Pair z = TwoProduct(b.high, b.high);
    z = FastTwoSum(z.high, z.low + 2.0 * b.high * b.low);

    // sin(b) = b + b z (-1/6 + z (1/120 + z t)); the terms from b^7 on are below 2^-60 of b
    // and need only double precision.
    const double t = -1.0 / 5040.0 + z.high * (1.0 / 362880.0 + z.high * (-1.0 / 39916800.0));
    Pair u = TwoSum(sineFifth.high, z.high * t);
    u.low += sineFifth.low;
    const Pair v = Add(sineThird, Multiply(z, u));
    const Pair sineB = Add(b, Multiply(b, Multiply(z, v)));

    // cos(b) - 1 = z (-1/2 + z (1/24 + z w)); the terms from b^6 on are below 2^-57.
    const double w = -1.0 / 720.0 + z.high * (1.0 / 40320.0 + z.high * (-1.0 / 3628800.0));
    Pair u2 = TwoSum(cosineFourth.high, z.high * w);
    u2.low += cosineFourth.low;
    const Pair v2 = Add(Pair{-0.5, 0.0}, Multiply(z, u2));
    const Pair cosineBMinusOne = Multiply(z, v2);

    // sin(a + b) = sin a + (sin a (cos b - 1) + cos a sin b), and likewise the cosine: the
    // table's value plus a small correction.
    *sine = Add(tableSine, Add(Multiply(tableSine, cosineBMinusOne), Multiply(tableCosine, sineB)));
    *cosine = Add(tableCosine,
                  Add(Multiply(tableCosine, cosineBMinusOne), Negate(Multiply(tableSine, sineB))));
}

// The same as SinCosNear with a relative error below quickError, at a third of its cost: the
// series in plain doubles, only the largest product of the correction kept exactly.
void SinCosNearQuick(Pair r, Pair* sine, Pair* cosine) {
    const double scaled = r.high * 128.0;
    const int j = static_cast<int>(scaled < 0.0 ? scaled - 0.5 : scaled + 0.5);
    const SinCosEntry& entry = sinCosTable[j < 0 ? -j : j];
    const double sineHigh = j < 0 ? -entry.sinHigh : entry.sinHigh;
    const double sineLow = j < 0 ? -entry.sinLow : entry.sinLow;
    const Pair b = TwoSum(r.high - static_cast<double>(j) * 0.0078125, r.low);
    const double z = b.high * b.high;
    // sin(b) - b and cos(b) - 1, below 2^-18 of b and 2^-17.
    const double sineRest =
        b.high * z * (-1.0 / 6.0 + z * (1.0 / 120.0 + z * (-1.0 / 5040.0 + z * (1.0 / 362880.0))));
    const double cosineRest =
        z * (-0.5 + z * (1.0 / 24.0 + z * (-1.0 / 720.0 + z * (1.0 / 40320.0))));
    const Pair p = TwoProduct(entry.cosHigh, b.high);
    const double sineSmall = sineLow + p.low + entry.cosHigh * b.low + entry.cosLow * b.high +
                             sineHigh * cosineRest + entry.cosHigh * sineRest;
    const Pair s = TwoSum(sineHigh, p.high);
    *sine = FastTwoSum(s.high, s.low + sineSmall);
    const Pair q = TwoProduct(sineHigh, b.high);
    const double cosineSmall = entry.cosLow - q.low - sineHigh * b.low - sineLow * b.high +
                               entry.cosHigh * cosineRest - sineHigh * sineRest;
    const Pair c = TwoSum(entry.cosHigh, -q.high);
    *cosine = FastTwoSum(c.high, c.low + cosineSmall);
}

// Whether every value within bound of y rounds to the same double as y (y normalised).
inline bool RoundsSafely(Pair y, double bound) {
    return y.high + (y.low + bound) == y.high && y.high + (y.low - bound) == y.high;
}

// sin(x) and cos(x) as pairs, for |x| <= reductionLimit; quick ones within quickError.
void SinCosPair(double x, bool quick, Pair* sine, Pair* cosine) {
    Pair r = {0.0, 0.0};
    const int quarter = Reduce(x, &r);
    Pair s = {0.0, 0.0};
    Pair c = {0.0, 0.0};
    if (quick) {
        SinCosNearQuick(r, &s, &c);
    } else {
        SinCosNear(r, &s, &c);
    }
    switch (quarter) {
    case 0:
        *sine = s;
        *cosine = c;
        break;
    case 1:
        *sine = c;
        *cosine = Negate(s);
        break;
    case 2:
        *sine = Negate(s);
        *cosine = Negate(c);
        break;
    default:
        *sine = Negate(c);
        *cosine = s;
        break;
    }
}

// asin(t) = t + t z (arcSineTerms[0] + z arcSineTerms[1] + ...), z = t^2:
// (2n)! / (4^n (n!)^2 (2n+1)), n = 1..26; for |t| <= 1/2 the rest is below 2^-60 of t.
const double arcSineTerms[] = {0.16666666666666666,   0.075,
                               0.044642857142857144,  0.030381944444444444,
                               0.022372159090909092,  0.017352764423076924,
                               0.01396484375,         0.011551800896139705,
                               0.009761609529194078,  0.008390335809616815,
                               0.0073125258735988454, 0.006447210311889649,
                               0.005740037670841924,  0.005153309682319905,
                               0.004660143486915096,  0.004240907093679363,
                               0.003880964558837669,  0.0035692053938259347,
                               0.003297059503473485,  0.0030578216492580306,
                               0.002846178401108942,  0.00265787063820729,
                               0.0024894486782468836, 0.002338091892111975,
                               0.0022014739737101384, 0.0020776610325181676};

// terms[0] + z terms[1] + z^2 terms[2] + ..., summed pairwise (c0 + z c1) + z^2 (c2 + z c3) + ...
// and so on with z^2, z^4, ...: the same terms as a Horner sum but with short chains of
// dependent operations, so a long series costs little more than a short one.
template <size_t n> double Series(const double* terms, double z) {
    if constexpr (n == 1) {
        return terms[0];
    } else {
        double pairs[(n + 1) / 2];
        for (size_t i = 0; i < n / 2; ++i) {
            pairs[i] = terms[2 * i] + z * terms[2 * i + 1];
        }
        if constexpr (n % 2 == 1) {
            pairs[n / 2] = terms[n - 1];
        }
        return Series<(n + 1) / 2>(pairs, z * z);
    }
}

// asin(t) - t for |t| <= 1/2, as t times a series in t^2.
double ArcSineRest(double t, double z) {
    return t * (z * Series<sizeof arcSineTerms / sizeof arcSineTerms[0]>(arcSineTerms, z));
}

// The high half of a double's bits: its square is exact.
double HighHalf(double value) {
    uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    bits &= 0xFFFFFFFF00000000ull;
    std::memcpy(&value, &bits, sizeof bits);
    return value;
}

// acos(x) within about an ulp, for -1 < x < 1: pi/2 - asin(x) for |x| <= 1/2, otherwise
// 2 asin(sqrt((1 - x) / 2)) (or pi minus that for negative x), whose argument is at most 1/2.
double ArcCosineNear(double x) {
    if (std::fabs(x) <= 0.5) {
        return pio2High - (x - (pio2Low - ArcSineRest(x, x * x)));
    }
    // s is split into a short high part, whose square is exact, and the rest, recovered from
    // z, so that the rounding of the square root does not double.
    const double z = (x > 0.0 ? 1.0 - x : 1.0 + x) * 0.5; // exact
    const double s = std::sqrt(z);
    if (x < 0.0) {
        return 2.0 * (pio2High - (s + (ArcSineRest(s, z) - pio2Low)));
    }
    const double high = HighHalf(s);
    const double correction = (z - high * high) / (s + high);
    return 2.0 * (high + (correction + ArcSineRest(s, z)));
}

// acos(x) as y0 corrected by Newton's step with its second-order term: y = y0 + h1 - cot(y0)/2
// h1^2, on cos(y) - x = 0, or on 2 sin^2(y/2) - (1 - x) = 0 above 1/2 and
// 2 cos^2(y/2) - (1 + x) = 0 below -1/2; for -1 < x < 1.
Pair ArcCosineStep(double x, double y0, bool quick) {
    Pair s = {0.0, 0.0};
    Pair c = {0.0, 0.0};
    double step = 0.0;   // Newton's step h1
    double sineY0 = 0.0; // sin(y0), cos(y0): the derivatives need only double precision
    double cosineY0 = 0.0;
    if (std::fabs(x) <= 0.5) {
        SinCosPair(y0, quick, &s, &c);
        const Pair difference = TwoSum(c.high, -x);
        step = (difference.high + (difference.low + c.low)) / s.high;
        sineY0 = s.high;
        cosineY0 = c.high;
    } else {
        SinCosPair(0.5 * y0, quick, &s, &c);
        sineY0 = 2.0 * s.high * c.high;
        cosineY0 = c.high * c.high - s.high * s.high;
        const Pair half = x > 0.0 ? s : c;
        const Pair square = Multiply(half, half);
        const double residual = (2.0 * square.high - (x > 0.0 ? 1.0 - x : 1.0 + x)) +
                                2.0 * square.low; // the subtraction is exact
        step = (x > 0.0 ? -residual : residual) / sineY0;
    }
    const double h = step - 0.5 * (cosineY0 / sineY0) * step * step;
    return FastTwoSum(y0, h);
}

} // namespace

void FbwSinCos(double x, double* sine, double* cosine) {
    const double magnitude = std::fabs(x);
    if (magnitude < tinyArgument) {
        *sine = x; // keeps the sign of -0
        *cosine = 1.0;
        return;
    }
    if (!(magnitude <= reductionLimit)) {
        *sine = std::sin(x); // NaN, infinities and arguments no drawing reaches
        *cosine = std::cos(x);
        return;
    }
    // Most results are decided by the quick pairs; the rest, whose values lie too close to a
    // midpoint between two doubles for them, by the accurate ones.
    Pair s = {0.0, 0.0};
    Pair c = {0.0, 0.0};
    SinCosPair(x, true, &s, &c);
    if (!RoundsSafely(s, quickError * std::fabs(s.high)) ||
        !RoundsSafely(c, quickError * std::fabs(c.high))) {
        SinCosPair(x, false, &s, &c);
    }
    *sine = s.high; // the pairs are normalised: high is high + low rounded
    *cosine = c.high;
}

double FbwSin(double x) {
    double sine = 0.0, cosine = 0.0;
    FbwSinCos(x, &sine, &cosine);
    return sine;
}

double FbwCos(double x) {
    double sine = 0.0, cosine = 0.0;
    FbwSinCos(x, &sine, &cosine);
    return cosine;
}

double FbwAcos(double x) {
    if (!(x > -1.0 && x < 1.0)) {
        if (x == 1.0) {
            return 0.0;
        }
        return x == -1.0 ? piHigh : std::numeric_limits<double>::quiet_NaN();
    }
    const double y0 = ArcCosineNear(x);
    const Pair quick = ArcCosineStep(x, y0, true);
    // The step's error is that of the sine and cosine pairs, relative to y.
    if (RoundsSafely(quick, 2.0 * quickError * quick.high)) {
        return quick.high;
    }
    return ArcCosineStep(x, y0, false).high;
}
