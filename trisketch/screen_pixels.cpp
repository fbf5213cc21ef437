#include "screen_pixels.h"

static void Plot(ScreenPixels* screen, int64_t x, int64_t y, uint32_t colour) {
    if (x >= 0 && y >= 0 && x < screen->width && y < screen->height) {
        screen->pixels[y * screen->width + x] = colour;
    }
}

void PaintBox(ScreenPixels* screen, int32_t x, int32_t y, int32_t width, int32_t height,
              uint32_t colour) {
    const int64_t left = x > 0 ? x : 0;
    const int64_t top = y > 0 ? y : 0;
    const int64_t right = int64_t(x) + width < screen->width ? int64_t(x) + width : screen->width;
    const int64_t bottom =
        int64_t(y) + height < screen->height ? int64_t(y) + height : screen->height;
    for (int64_t row = top; row < bottom; ++row) {
        for (int64_t column = left; column < right; ++column) {
            screen->pixels[row * screen->width + column] = colour;
        }
    }
}

void PaintThinLine(ScreenPixels* screen, int32_t x0, int32_t y0, int32_t x1, int32_t y1,
                   uint32_t colour) {
    int64_t adx = int64_t(x1) - x0;
    int64_t ady = int64_t(y1) - y0;
    int sx = 1;
    int sy = 1;
    if (adx < 0) {
        adx = -adx;
        sx = -1;
    }
    if (ady < 0) {
        ady = -ady;
        sy = -1;
    }
    int64_t major = adx;
    int64_t minor = ady;
    const int yMajor = adx <= ady;
    if (yMajor) {
        major = ady;
        minor = adx;
    }
    // The error term starts at -major; each step along the major axis adds 2 * minor, and a
    // step along the minor axis follows once it is not below zero, taking 2 * major off again.
    // An exact tie takes the minor step in every direction: the server's screens here carry
    // no bias toward the axial step in any octant.
    int64_t error = -major;
    int64_t x = x0;
    int64_t y = y0;
    for (int64_t k = 0; k < major; ++k) {
        Plot(screen, x, y, colour);
        error += 2 * minor;
        const int stepMinor = error >= 0;
        if (stepMinor) {
            error -= 2 * major;
        }
        if (yMajor) {
            y += sy;
            x += stepMinor ? sx : 0;
        } else {
            x += sx;
            y += stepMinor ? sy : 0;
        }
    }
}
