#include "canvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <utility>

#include "fbw_window.h"

namespace {

const size_t guardWords = 64;
const FbwColour guard = 0x5A5A5A5A;

std::vector<FbwColour> memory;
int32_t canvasWidth;
int32_t canvasHeight;

} // namespace

void StartCanvas(int32_t width, int32_t height) {
    canvasWidth = width;
    canvasHeight = height;
    const size_t pixels = static_cast<size_t>(width) * static_cast<size_t>(height);
    memory.assign(guardWords + pixels + guardWords, guard);
    std::fill(memory.begin() + guardWords, memory.begin() + guardWords + pixels, blank);
    FbwAttachPixels(memory.data() + guardWords, width, height);
}

std::vector<DrawnPixel> TakeDrawn() {
    FbwDetachPixels();
    const size_t pixels = static_cast<size_t>(canvasWidth) * static_cast<size_t>(canvasHeight);
    for (size_t i = 0; i < guardWords; ++i) {
        EXPECT_EQ(guard, memory[i]) << "stored " << guardWords - i << " words before the pixels";
        EXPECT_EQ(guard, memory[guardWords + pixels + i]) << "stored " << i << " words past them";
    }
    std::vector<DrawnPixel> drawn;
    for (int32_t y = 0; y < canvasHeight; ++y) {
        for (int32_t x = 0; x < canvasWidth; ++x) {
            FbwColour colour = memory[guardWords + static_cast<size_t>(y) * canvasWidth + x];
            if (colour != blank) {
                drawn.push_back(DrawnPixel{x, y, colour});
            }
        }
    }
    return drawn;
}

std::vector<DrawnPixel> InDrawnOrder(const std::vector<DrawnPixel>& pixels) {
    std::map<std::pair<int32_t, int32_t>, FbwColour> byPlace;
    for (const DrawnPixel& p : pixels) {
        byPlace[std::make_pair(p.y, p.x)] = p.colour;
    }
    std::vector<DrawnPixel> ordered;
    for (const auto& entry : byPlace) {
        ordered.push_back(DrawnPixel{entry.first.second, entry.first.first, entry.second});
    }
    return ordered;
}
