// A framebuffer for the drawing tests: plain memory installed in the core the way the window
// sides install theirs, so the drawing code runs exactly as shipped, and read back as the
// pixels that changed. Guard words on both sides catch stores outside the framebuffer.
#pragma once

#include <cstdint>
#include <ostream>
#include <vector>

#include "fbw/fbw.h"

struct DrawnPixel {
    int32_t x;
    int32_t y;
    FbwColour colour;
};

inline bool operator==(const DrawnPixel& a, const DrawnPixel& b) {
    return a.x == b.x && a.y == b.y && a.colour == b.colour;
}

inline std::ostream& operator<<(std::ostream& out, const DrawnPixel& p) {
    return out << "(" << p.x << "," << p.y << ")=0x" << std::hex << p.colour << std::dec;
}

// The word every pixel holds before drawing; no test draws in it.
const FbwColour blank = 0xDEADBEEF;

// Installs a fresh width x height framebuffer of blank pixels.
void StartCanvas(int32_t width, int32_t height);
// The pixels drawn since StartCanvas, row by row from the top, each row from the left; reports a
// test failure if a guard word changed. Removes the framebuffer.
std::vector<DrawnPixel> TakeDrawn();
// The same pixels in the order TakeDrawn gives them: rows from the top, each from the left. A
// later entry for the same place replaces an earlier one, as a later store would.
std::vector<DrawnPixel> InDrawnOrder(const std::vector<DrawnPixel>& pixels);
