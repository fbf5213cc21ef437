// The screen's pixels as the X server paints them for the screen port's requests: filled boxes
// and lines of width 0 with the cap style CapNotLast. Plain code over a pixel array, so that a
// screen without an X server (the web page's canvas) shows exactly the pixels the Linux build
// shows on X, and so that the rules can be tested against a real server's screenshots.
#pragma once

#include <cstdint>

// Pixel memory: width x height words, row-major, top row first, stride equal to the width.
// Everything drawn is clipped to it, as the server clips to the screen.
struct ScreenPixels {
    uint32_t* pixels;
    int32_t width;
    int32_t height;
};

// Paints columns x..x+width-1 and rows y..y+height-1 (XFillRectangle).
void PaintBox(ScreenPixels* screen, int32_t x, int32_t y, int32_t width, int32_t height,
              uint32_t colour);

// Paints the line from (x0, y0) to (x1, y1) without its end pixel, as a zero-width line in
// the server's Bresenham variant: the major axis is x when |dx| > |dy|, else y; where the
// error term is exactly zero, the step is diagonal in every direction.
// Clipping leaves the pixels of the part on the screen as they are on the unclipped line.
void PaintThinLine(ScreenPixels* screen, int32_t x0, int32_t y0, int32_t x1, int32_t y1,
                   uint32_t colour);
