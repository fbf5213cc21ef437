// The list reader on any bytes, against a reference reading of the same bytes: the status, the
// count, every table slot (a slot no value was read into keeps what it held), and where the
// reading stopped in the file. A write past the tables is a write past a global: the sanitizer
// reports it.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "triangles.h"

namespace {

const int32_t untouched = 0x5A5A5A5A;

struct Reading {
    int status;
    int32_t count;
    int32_t x[triangleCapacity][3];
    int32_t y[triangleCapacity][3];
    size_t stop; // the first byte not consumed
};

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// One "%d" conversion over the text from *at: white space, an optional sign, the digits. The
// value is taken from the digit string itself, cut to the 32-bit range.
int Convert(const std::string& text, size_t* at, int32_t* slot) {
    size_t p = *at;
    while (p < text.size() && IsSpace(text[p])) {
        ++p;
    }
    bool negative = false;
    if (p < text.size() && (text[p] == '+' || text[p] == '-')) {
        negative = text[p] == '-';
        ++p;
    }
    const size_t first = p;
    while (p < text.size() && text[p] >= '0' && text[p] <= '9') {
        ++p;
    }
    *at = p;
    if (p == first) {
        return 0;
    }
    std::string digits = text.substr(first, p - first);
    digits.erase(0, digits.find_first_not_of('0'));
    const std::string limit = negative ? "2147483648" : "2147483647";
    if (digits.size() > limit.size() || (digits.size() == limit.size() && digits > limit)) {
        *slot = negative ? INT32_MIN : INT32_MAX;
    } else {
        const long long magnitude = digits.empty() ? 0 : std::stoll(digits);
        *slot = int32_t(negative ? -magnitude : magnitude);
    }
    return 1;
}

Reading Reference(const std::string& text) {
    Reading r;
    r.count = 0;
    for (int i = 0; i < triangleCapacity; ++i) {
        for (int j = 0; j < 3; ++j) {
            r.x[i][j] = r.y[i][j] = untouched;
        }
    }
    size_t at = 0;
    Convert(text, &at, &r.count);
    r.status = r.count > triangleCapacity ? listTooLong : listAccepted;
    for (int32_t i = 0; r.status == listAccepted && i < r.count; ++i) {
        for (int j = 0; j < 3; ++j) {
            if (Convert(text, &at, &r.x[i][j])) {
                Convert(text, &at, &r.y[i][j]);
            }
        }
    }
    r.stop = at;
    return r;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    FILE* in = std::tmpfile();
    if (!in) {
        std::abort();
    }
    if ((size > 0 && std::fwrite(data, 1, size, in) != size) || std::fseek(in, 0, SEEK_SET) != 0) {
        std::abort();
    }
    triangleCount = 0;
    for (int i = 0; i < triangleCapacity; ++i) {
        for (int j = 0; j < 3; ++j) {
            vertexX[i][j] = vertexY[i][j] = untouched;
        }
    }
    const int status = ReadTriangles(in);
    std::string rest;
    for (int c = std::getc(in); c != EOF; c = std::getc(in)) {
        rest += char(c);
    }
    std::fclose(in);

    const Reading expected = Reference(text);
    if (status != expected.status || triangleCount != expected.count ||
        rest != text.substr(expected.stop)) {
        std::abort();
    }
    for (int i = 0; i < triangleCapacity; ++i) {
        for (int j = 0; j < 3; ++j) {
            if (vertexX[i][j] != expected.x[i][j] || vertexY[i][j] != expected.y[i][j]) {
                std::abort();
            }
        }
    }
    return 0;
}
