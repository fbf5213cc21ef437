// ReadInt against a reference reading of the same bytes: the "%d" rules written out over an
// array, with numerals beyond the 32-bit range keeping their low 32 bits. Read after read
// until the end or a stop that takes nothing, both must give the same answers (EOF, 0 or 1),
// the same values and the same first unread byte. Where the C library's own conversions are
// defined they vouch for the reference: strtoll for every numeral it can hold, sscanf "%d"
// for values within the 32-bit range.
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "memory_streams.h"
#include "read_int.h"

namespace {

bool IsSpace(uint8_t c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(uint8_t c) {
    return c >= '0' && c <= '9';
}

const int64_t twoTo32 = int64_t{1} << 32;

struct Reading {
    int result;
    int32_t value;
    size_t next; // the first byte left unread
};

void Check(bool holds) {
    if (!holds) {
        std::abort();
    }
}

// The library's conversions of the numeral text[start, end), where they are defined.
void Vouch(const std::string& text, size_t start, size_t end, int32_t value) {
    const std::string numeral = text.substr(start, end - start);
    const size_t digits = end - start - (IsDigit(static_cast<uint8_t>(text[start])) ? 0 : 1);
    if (digits <= 18) {
        errno = 0;
        char* stop = nullptr;
        const long long exact = std::strtoll(numeral.c_str(), &stop, 10);
        Check(errno == 0 && stop == numeral.c_str() + numeral.size());
        Check(static_cast<uint32_t>(static_cast<unsigned long long>(exact)) ==
              static_cast<uint32_t>(value));
        if (exact >= INT32_MIN && exact <= INT32_MAX) {
            // From where the read began: "%d" skips the same white space.
            int scanned = 0;
            int consumed = -1;
            Check(std::sscanf(text.c_str(), "%d%n", &scanned, &consumed) == 1);
            Check(scanned == value && consumed == static_cast<int>(end));
        }
    }
}

Reading ReferenceRead(const uint8_t* data, size_t size, size_t at) {
    size_t i = at;
    while (i < size && IsSpace(data[i])) {
        i++;
    }
    if (i == size) {
        return {EOF, 0, i};
    }
    const size_t sign = i;
    bool negative = false;
    if (data[i] == '+' || data[i] == '-') {
        negative = data[i] == '-';
        i++;
    }
    if (i == size || !IsDigit(data[i])) {
        return {0, 0, i}; // a lone sign is taken; the byte after it is not
    }
    int64_t magnitude = 0; // the numeral modulo 2^32
    while (i < size && IsDigit(data[i])) {
        magnitude = (magnitude * 10 + (data[i] - '0')) % twoTo32;
        i++;
    }
    int64_t low = (negative ? twoTo32 - magnitude : magnitude) % twoTo32;
    if (low > INT32_MAX) {
        low -= twoTo32;
    }
    const int32_t value = static_cast<int32_t>(low);
    // The library's conversions stop at a zero byte: only text without one is theirs to check.
    const std::string text(reinterpret_cast<const char*>(data) + at, i - at);
    if (text.find('\0') == std::string::npos) {
        Vouch(text, sign - at, i - at, value);
    }
    return {1, value, i};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::FILE* in = OpenBytes(data, size);
    Check(in != nullptr);
    size_t at = 0;
    for (;;) {
        const Reading expected = ReferenceRead(data, size, at);
        int32_t value = 0;
        const int result = ReadInt(in, &value);
        Check(result == expected.result);
        Check(result != 1 || value == expected.value);
        Check(std::ftell(in) == static_cast<long>(expected.next));
        if (result == EOF || (result == 0 && expected.next == at)) {
            break;
        }
        at = expected.next;
    }
    std::fclose(in);
    return 0;
}
