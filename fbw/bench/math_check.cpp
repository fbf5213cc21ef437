// The long check of the drawing's sine, cosine and arc cosine: millions of random arguments
// over the ranges the drawing and the demo use, each result against the double nearest the
// true value. The reference is libquadmath (113 bits), itself first checked against the
// mpmath table the unit test uses; a result whose quad value lies too close to a midpoint
// between two doubles for 113 bits to decide is counted as undecided, not as right. Run
//   build/native/fbw/bench/fbw_math_check [COUNT [SEED]]
// (COUNT per function, 10 million by default); it prints the misrounded counts and ends with
// status 1 if any result is misrounded or undecided.
#include <quadmath.h>

#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

#include "fbw/fbw_math.h"
#include "math_cases.h"

namespace {

const double fullTurn = 6.28318530717958;
// The reduction's range (the figure's phase): below 3 * 2^26.
const double phaseLimit = 3.0 * 67108864.0;

uint64_t Bits(double value) {
    uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

struct Tally {
    const char* name;
    uint64_t checked = 0;
    uint64_t misrounded = 0;
    uint64_t undecided = 0;
};

// The double nearest exact; false when exact lies within 2^-100 of it of a midpoint.
bool Nearest(__float128 exact, double* nearest) {
    const double d = static_cast<double>(exact); // rounds to nearest
    *nearest = d;
    if (d == 0.0) {
        return true;
    }
    const double up = std::nextafter(d, INFINITY) - d;
    const double down = d - std::nextafter(d, -INFINITY);
    const __float128 offset = exact - static_cast<__float128>(d);
    const __float128 half =
        offset >= 0 ? static_cast<__float128>(up) / 2 : -static_cast<__float128>(down) / 2;
    const __float128 gap = fabsq(half - offset);
    return gap > fabsq(exact) * static_cast<__float128>(0x1p-100);
}

void Check(Tally* tally, double x, double got, __float128 exact) {
    double want = 0.0;
    ++tally->checked;
    if (!Nearest(exact, &want)) {
        ++tally->undecided;
        std::printf("undecided: %s(%a)\n", tally->name, x);
        return;
    }
    if (Bits(got) != Bits(want) && !(got == 0.0 && want == 0.0)) {
        if (++tally->misrounded <= 5) {
            std::printf("misrounded: %s(%a) = %a, nearest %a\n", tally->name, x, got, want);
        }
    }
}

// The reference against mpmath's values: every case of the unit test's table.
bool ReferenceAgreesWithMpmath() {
    int wrong = 0;
    for (const SinCosCase& c : sinCosCases) {
        double s = 0.0, co = 0.0;
        const bool decided = Nearest(sinq(c.x), &s) && Nearest(cosq(c.x), &co);
        wrong += !decided || s != c.sine || co != c.cosine;
    }
    for (const AcosCase& c : acosCases) {
        double a = 0.0;
        wrong += !Nearest(acosq(c.x), &a) || a != c.arcCosine;
    }
    std::printf("reference: libquadmath against mpmath on %zu cases: %d differ\n",
                sizeof sinCosCases / sizeof sinCosCases[0] * 2 +
                    sizeof acosCases / sizeof acosCases[0],
                wrong);
    return wrong == 0;
}

} // namespace

int main(int argc, char** argv) {
    const uint64_t count = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 10000000;
    const uint64_t seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 18;
    if (!ReferenceAgreesWithMpmath()) {
        return 1;
    }
    std::mt19937_64 random(seed);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    Tally sine{"sin"}, cosine{"cos"}, arcCosine{"acos"};
    for (uint64_t i = 0; i < count; ++i) {
        // sin and cos: three in four a needle's or a barb's direction, -(2 pi + 0.6) ..
        // 2 pi + 0.6; one in four the figure's phase, spread evenly over the binades to the
        // reduction's limit.
        double x = 0.0;
        if (i % 4 != 3) {
            x = (2.0 * unit(random) - 1.0) * (fullTurn + 0.6);
        } else {
            x = std::exp2(3.0 + unit(random) * (std::log2(phaseLimit) - 3.0));
        }
        double s = 0.0, c = 0.0;
        FbwSinCos(x, &s, &c);
        Check(&sine, x, s, sinq(x));
        Check(&cosine, x, c, cosq(x));
        // acos: half evenly over -1 .. 1, a quarter next to +-1 (1 - 2^-e, e up to 53), a
        // quarter dx / trunc(sqrt(dx^2 + dy^2)) as the needles divide.
        double y = 0.0;
        if (i % 4 < 2) {
            y = 2.0 * unit(random) - 1.0;
        } else if (i % 4 == 2) {
            const double d = std::exp2(-1.0 - unit(random) * 52.0);
            y = unit(random) < 0.5 ? 1.0 - d : d - 1.0;
        } else {
            const int64_t dx = static_cast<int64_t>(random() % 92681) - 46340;
            const int64_t dy = static_cast<int64_t>(random() % 92681) - 46340;
            const int64_t d =
                static_cast<int64_t>(std::sqrt(static_cast<double>(dx * dx + dy * dy)));
            y = d == 0 ? 0.0 : static_cast<double>(dx) / static_cast<double>(d);
        }
        Check(&arcCosine, y, FbwAcos(y), acosq(y));
    }
    bool clean = true;
    for (const Tally* t : {&sine, &cosine, &arcCosine}) {
        std::printf("%-4s %" PRIu64 " checked, %" PRIu64 " misrounded, %" PRIu64 " undecided\n",
                    t->name, t->checked, t->misrounded, t->undecided);
        clean = clean && t->misrounded == 0 && t->undecided == 0;
    }
    return clean ? 0 : 1;
}
