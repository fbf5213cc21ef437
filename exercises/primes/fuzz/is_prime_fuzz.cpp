// IsPrime against the defining trial division, for any 32-bit n the input spells.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "is_prime.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    uint32_t bits = 0;
    if (size > 0) {
        std::memcpy(&bits, data, size < sizeof bits ? size : sizeof bits);
    }
    const int32_t n = static_cast<int32_t>(bits);
    if (IsPrime(n) != IsPrimeByTrialDivision(n)) {
        std::abort();
    }
    return 0;
}
