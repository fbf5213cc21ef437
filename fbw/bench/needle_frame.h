// The frame both draw benchmarks time, natively and in the browser: a clear and the demo's 225
// needles toward a target that moves along a figure-eight, the frame-th point of its path.
#pragma once

#include <cmath>
#include <cstdint>

#include "fbw/draw.h"
#include "fbw_window.h"

inline void DrawBenchFrame(int frame) {
    const double t = 0.05 * frame;
    const int32_t targetX = 350 + static_cast<int32_t>(250.0 * std::sin(t));
    const int32_t targetY = 350 + static_cast<int32_t>(150.0 * std::sin(2.0 * t));
    FbwClear();
    for (int32_t y = 20; y <= 680; y += 45) {
        for (int32_t x = 20; x <= 680; x += 45) {
            DrawNeedle(x, y, 20, targetX, targetY, 0xFFFF00, 0xFF0000, 0x0000FF, 200.0);
        }
    }
}
