// IsPrime against the defining trial division, for any 32-bit n the input spells.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "fuzz_bytes.h"
#include "is_prime.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzBytes bytes = {data, size, 0};
    const int32_t n = Take<int32_t>(&bytes);
    if (IsPrime(n) != IsPrimeByTrialDivision(n)) {
        std::abort();
    }
    return 0;
}
