#include "x11_pixels.h"

namespace {

// The lowest bit and the number of bits of a mask that is one run of adjacent bits; false for
// an empty mask or one with gaps.
bool MaskRun(uint32_t mask, int* shift, int* bits) {
    if (mask == 0) {
        return false;
    }
    int low = 0;
    while (((mask >> low) & 1u) == 0) {
        ++low;
    }
    const uint64_t run = static_cast<uint64_t>(mask) >> low;
    if ((run & (run + 1)) != 0) {
        return false;
    }
    int count = 0;
    while ((run >> count) & 1u) {
        ++count;
    }
    *shift = low;
    *bits = count;
    return true;
}

// The pixel value for each value of one 8-bit channel.
void ChannelTable(uint32_t mask, uint32_t table[256]) {
    int shift = 0;
    int bits = 0;
    MaskRun(mask, &shift, &bits);
    for (uint32_t value = 0; value < 256; ++value) {
        uint64_t repeated = 0;
        int filled = 0;
        while (filled < bits) {
            repeated = (repeated << 8) | value;
            filled += 8;
        }
        repeated >>= filled - bits;
        table[value] = static_cast<uint32_t>(repeated << shift) & mask;
    }
}

} // namespace

bool FbwXLayoutShowable(const FbwXPixelLayout& layout) {
    const int bits = layout.bitsPerPixel;
    if (bits != 16 && bits != 24 && bits != 32) {
        return false;
    }
    const uint32_t masks[3] = {layout.redMask, layout.greenMask, layout.blueMask};
    const uint64_t inside = (uint64_t{1} << bits) - 1;
    uint32_t seen = 0;
    for (uint32_t mask : masks) {
        int shift = 0;
        int width = 0;
        if (!MaskRun(mask, &shift, &width) || (mask & ~inside) != 0 || (mask & seen) != 0) {
            return false;
        }
        seen |= mask;
    }
    return true;
}

bool FbwXLayoutIsWords(const FbwXPixelLayout& layout, bool hostMsbFirst) {
    return layout.bitsPerPixel == 32 && layout.redMask == 0xFF0000 &&
           layout.greenMask == 0x00FF00 && layout.blueMask == 0x0000FF &&
           layout.msbFirst == hostMsbFirst;
}

bool FbwXRowFits(const FbwXPixelLayout& layout, int bitsPerPixel, int bytesPerLine, int32_t width) {
    return bitsPerPixel == layout.bitsPerPixel && width > 0 &&
           static_cast<int64_t>(bytesPerLine) >=
               static_cast<int64_t>(width) * (layout.bitsPerPixel / 8);
}

void FbwXConvertPixels(const FbwColour* pixels, int32_t width, int32_t height,
                       const FbwXPixelLayout& layout, unsigned char* image, size_t bytesPerLine) {
    uint32_t red[256];
    uint32_t green[256];
    uint32_t blue[256];
    ChannelTable(layout.redMask, red);
    ChannelTable(layout.greenMask, green);
    ChannelTable(layout.blueMask, blue);
    const int bytes = layout.bitsPerPixel / 8;
    for (int32_t y = 0; y < height; ++y) {
        const FbwColour* from = pixels + static_cast<size_t>(y) * static_cast<size_t>(width);
        unsigned char* to = image + static_cast<size_t>(y) * bytesPerLine;
        for (int32_t x = 0; x < width; ++x) {
            const FbwColour colour = from[x];
            const uint32_t pixel =
                red[(colour >> 16) & 0xFF] | green[(colour >> 8) & 0xFF] | blue[colour & 0xFF];
            for (int i = 0; i < bytes; ++i) {
                const int byte = layout.msbFirst ? bytes - 1 - i : i;
                to[i] = static_cast<unsigned char>(pixel >> (8 * byte));
            }
            to += bytes;
        }
    }
}

const char* FbwXVisualClassName(int visualClass) {
    static const char* const names[] = {"StaticGray",  "GrayScale", "StaticColor",
                                        "PseudoColor", "TrueColor", "DirectColor"};
    if (visualClass < 0 || visualClass > 5) {
        return "unknown";
    }
    return names[visualClass];
}
