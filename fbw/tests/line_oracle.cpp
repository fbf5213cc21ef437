#include "line_oracle.h"

#include <cstdlib>
#include <utility>

namespace {

// Whether a real truncates to a 32-bit integer; beyond, a point lies outside every framebuffer.
bool Fits32(double value) {
    return value > -2147483649.0 && value < 2147483648.0;
}

// The step's pixel; the step position p is a 32-bit end point's range, the other coordinate a
// real still to be truncated toward zero.
void Put(bool alongY, int64_t p, double other, FbwColour colour) {
    if (!Fits32(other)) {
        return;
    }
    const int32_t q = static_cast<int32_t>(other);
    const int32_t s = static_cast<int32_t>(p);
    if (alongY) {
        FbwPutPixel(q, s, colour);
    } else {
        FbwPutPixel(s, q, colour);
    }
}

} // namespace

int64_t LineSteps(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    const int64_t dx = std::llabs(static_cast<int64_t>(x1) - x0);
    const int64_t dy = std::llabs(static_cast<int64_t>(y1) - y0);
    if (dx == 0) {
        return dy + 1;
    }
    if (dy == 0) {
        return dx + 1;
    }
    const double m = static_cast<double>(static_cast<int64_t>(y1) - y0) /
                     static_cast<double>(static_cast<int64_t>(x1) - x0);
    return (m < 1.0 && m > -1.0 ? dx : dy) + 1;
}

void DrawLineStepByStep(int32_t x0In, int32_t y0In, int32_t x1In, int32_t y1In, FbwColour c0,
                        FbwColour c1) {
    int64_t x0 = x0In, y0 = y0In, x1 = x1In, y1 = y1In;
    enum { vertical, horizontal, flat, steep } kind;
    double m = 0.0, b = 0.0;
    if (x0 == x1) {
        kind = vertical;
        if (y0 > y1) {
            std::swap(y0, y1);
        }
    } else if (y0 == y1) {
        kind = horizontal;
        if (x0 > x1) {
            std::swap(x0, x1);
        }
    } else {
        // Slope and intercept from the end points as given, before any exchange.
        m = static_cast<double>(y1 - y0) / static_cast<double>(x1 - x0);
        b = static_cast<double>(y0) - m * static_cast<double>(x0);
        if (m < 1.0 && m > -1.0) {
            kind = flat;
            if (x0 > x1) {
                std::swap(x0, x1);
                std::swap(y0, y1);
            }
        } else {
            kind = steep;
            if (y0 > y1) {
                std::swap(x0, x1);
                std::swap(y0, y1);
            }
        }
    }
    const bool alongY = kind == vertical || kind == steep;
    const int64_t first = alongY ? y0 : x0;
    const int64_t last = alongY ? y1 : x1;
    const int64_t n = last - first + 1;
    double accumulator[3], step[3];
    for (int k = 0; k < 3; ++k) {
        accumulator[k] = static_cast<double>((c0 >> (8 * k)) & 0xFF);
        step[k] =
            (static_cast<double>((c1 >> (8 * k)) & 0xFF) - accumulator[k]) / static_cast<double>(n);
    }
    for (int64_t p = first; p <= last; ++p) {
        FbwColour colour = c0;
        if (c0 != c1) {
            colour = 0;
            for (int k = 0; k < 3; ++k) {
                // The low 8 bits of the truncated accumulator; a channel never leaves 0..255
                // by more than rounding.
                colour |= (static_cast<FbwColour>(static_cast<int32_t>(accumulator[k])) & 0xFF)
                          << (8 * k);
            }
        }
        switch (kind) {
        case vertical:
            Put(true, p, static_cast<double>(x0), colour);
            break;
        case horizontal:
            Put(false, p, static_cast<double>(y0), colour);
            break;
        case flat:
            Put(false, p, m * static_cast<double>(p) + b, colour);
            break;
        case steep:
            Put(true, p, (static_cast<double>(p) - b) / m, colour);
            break;
        }
        for (int k = 0; k < 3; ++k) {
            accumulator[k] += step[k];
        }
    }
}
