// X11 port logic without a display: plain code, built and tested on every target.
// The figures of the screen port cut to the coordinate range X carries: 16-bit signed
// coordinates and 16-bit unsigned lengths. Pixels further out than `farthest` are never on a
// screen, so only what lies beyond it is cut, and a line that crosses it keeps its slope.
#pragma once

#include <cstdint>

const int32_t farthest = 16383;

// A line from (x0, y0) to (x1, y1), its end point excluded, within the range.
struct CutLine {
    int16_t x0, y0, x1, y1;
};

// The part of the line from (x0, y0) to (x1, y1) that lies within -farthest..farthest on both
// axes. Returns 0 when no part does, or when the line ends where it starts (its only pixel is
// its excluded end). A line that fits is kept exactly; one that reaches beyond is cut where it
// leaves the range, its ends rounded to the nearest pixel.
int CutLineToRange(int32_t x0, int32_t y0, int32_t x1, int32_t y1, CutLine* line);

// A filled box: columns x..x+width-1, rows y..y+height-1.
struct CutBox {
    int pen; // 1: in the pen (the frame), 0: in the brush (the inside)
    int16_t x, y;
    uint16_t width, height;
};

// The boxes that paint Rectangle(left, top, right, bottom), in order: the inside in the brush,
// then the one-pixel frame in the pen on the outermost columns and rows (right - 1 and
// bottom - 1: the right and bottom edges are out). The corners may be given in either order;
// a rectangle without width or height paints nothing.
// Boxes wholly beyond the range are left out, the others are cut to it. Returns how many of
// the five were written.
int PlanRectangle(int32_t left, int32_t top, int32_t right, int32_t bottom, CutBox boxes[5]);
