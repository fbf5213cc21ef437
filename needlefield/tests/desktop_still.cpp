// The ESC of a desktop for the demo under test (see desktop_parked.cpp): the demo cannot move
// the pointer, so its needles turn toward wherever the test parked it, and it draws one frame
// per line on standard input. After each frame it prints a checksum of the framebuffer's
// colours, which the test compares with a screenshot of the window: the same frame on both
// builds gives the same line. Uses nothing of the platform, so both builds run the same code.
#include <cinttypes>
#include <cstdio>

#include "desktop.h"
#include "fbw/fbw_pixels.h"

namespace {

int frames;

// FNV-1a, 64 bits, over red, green and blue of every pixel, top row first.
uint64_t FrameChecksum() {
    uint64_t hash = 14695981039346656037ull;
    const uint64_t prime = 1099511628211ull;
    // The memory the window side installed, read through the core: the frame as drawn.
    const FbwColour* pixels = FbwPixels();
    for (int64_t i = 0; i < static_cast<int64_t>(FbwWidth()) * FbwHeight(); ++i) {
        FbwColour colour = pixels[i];
        const unsigned channels[3] = {(colour >> 16) & 0xFFu, (colour >> 8) & 0xFFu,
                                      colour & 0xFFu};
        for (unsigned channel : channels) {
            hash = (hash ^ channel) * prime;
        }
    }
    return hash;
}

} // namespace

// Asked at the start of every frame: after a frame, report it and wait for the next line;
// the end of the input ends the demo.
bool DesktopEscapePressed() {
    if (frames++ > 0) {
        std::printf("frame %d %dx%d %016" PRIx64 "\n", frames - 1, FbwWidth(), FbwHeight(),
                    FrameChecksum());
        std::fflush(stdout);
        int c;
        while ((c = std::getchar()) != '\n') {
            if (c == EOF) {
                return true;
            }
        }
    }
    return false;
}
