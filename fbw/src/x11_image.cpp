#include "x11_image.h"

#include <cstddef>

namespace {

// X coordinates and sizes are 16-bit signed quantities on the wire.
const int32_t maxSide = 32767;

} // namespace

bool FbwXSizeFits(int32_t width, int32_t height) {
    if (width <= 0 || height <= 0 || width > maxSide || height > maxSide) {
        return false;
    }
    return static_cast<uint64_t>(width) * static_cast<uint64_t>(height) * 4 <= SIZE_MAX;
}

bool FbwXImageFits(int bitsPerPixel, int bytesPerLine, int32_t width) {
    return bitsPerPixel == 32 && FbwXSizeFits(width, 1) &&
           static_cast<int64_t>(bytesPerLine) == static_cast<int64_t>(width) * 4;
}
