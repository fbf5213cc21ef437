#include "x11_cursor_keymap.h"

#include <cstdlib>

namespace {

const int32_t defaultSide = 32;
const long largestSide = 1024;

} // namespace

int32_t CursorSide(const char* resource, bool queried, unsigned int width, unsigned int height,
                   bool wide) {
    if (resource) {
        long size = std::strtol(resource, nullptr, 10);
        if (size > 0 && size <= largestSide) {
            return static_cast<int32_t>(size);
        }
    }
    if (queried && width > 0 && height > 0 && width <= largestSide && height <= largestSide) {
        return static_cast<int32_t>(wide ? width : height);
    }
    return defaultSide;
}

bool KeymapHolds(const char keys[32], unsigned int code) {
    if (code == 0 || code > 255) {
        return false;
    }
    return (static_cast<unsigned char>(keys[code / 8]) & (1u << (code % 8))) != 0;
}
