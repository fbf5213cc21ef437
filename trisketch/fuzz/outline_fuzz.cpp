// The offset and the outline plan on any count and coordinates, against the plan written out
// by hand; then each planned line and the white area cut to X's coordinate range. Steps go into
// a block of exactly maxOutlineSteps: a step past it is a write past the block.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <memory>

#include "fuzz_bytes.h"
#include "x11_coordinate_cut.h"
#include "triangles.h"

namespace {

int32_t Shifted(int32_t v) {
    const int64_t s = int64_t(v) + triangleOffset;
    return s > INT32_MAX ? INT32_MAX : int32_t(s);
}

bool InRange(int64_t v) {
    return v >= -farthest && v <= farthest;
}

void CheckLine(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    CutLine line;
    const int drawn = CutLineToRange(x0, y0, x1, y1, &line);
    const bool point = x0 == x1 && y0 == y1;
    const bool fits = InRange(x0) && InRange(y0) && InRange(x1) && InRange(y1);
    if (point) {
        if (drawn) {
            std::abort();
        }
        return;
    }
    if ((InRange(x0) && InRange(y0)) || (InRange(x1) && InRange(y1))) {
        if (!drawn) {
            std::abort(); // an end inside the range: part of the line is there
        }
    }
    if (!drawn) {
        return;
    }
    if (fits) {
        if (line.x0 != x0 || line.y0 != y0 || line.x1 != x1 || line.y1 != y1) {
            std::abort();
        }
        return;
    }
    if (!InRange(line.x0) || !InRange(line.y0) || !InRange(line.x1) || !InRange(line.y1)) {
        std::abort();
    }
    // Both cut ends lie on the line, but for the rounding to whole pixels.
    const long double dx = (long double)x1 - x0;
    const long double dy = (long double)y1 - y0;
    const long double length = std::sqrt(dx * dx + dy * dy);
    for (const int16_t* p : {&line.x0, &line.x1}) {
        const long double px = p[0] - (long double)x0;
        const long double py = p[1] - (long double)y0;
        if (std::fabs(px * dy - py * dx) / length > 1.0L) {
            std::abort();
        }
    }
}

void CheckRectangle(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    CutBox boxes[5];
    const int n = PlanRectangle(left, top, right, bottom, boxes);
    if (n < 0 || n > 5) {
        std::abort();
    }
    for (int k = 0; k < n; ++k) {
        const CutBox& b = boxes[k];
        if (!InRange(b.x) || !InRange(b.y) || b.width == 0 || b.height == 0 ||
            b.x + b.width > farthest + 1 || b.y + b.height > farthest + 1) {
            std::abort();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzBytes bytes = {data, size, 0};
    triangleCount = Take<int32_t>(&bytes);
    static int32_t x[triangleCapacity][3];
    static int32_t y[triangleCapacity][3];
    for (int i = 0; i < triangleCapacity; ++i) {
        for (int j = 0; j < 3; ++j) {
            x[i][j] = vertexX[i][j] = Take<int32_t>(&bytes);
            y[i][j] = vertexY[i][j] = Take<int32_t>(&bytes);
        }
    }
    OffsetTriangles();
    std::unique_ptr<OutlineStep[]> steps(new OutlineStep[maxOutlineSteps]);
    const int n = PlanOutlines(steps.get());

    const int rows = triangleCount < 0                  ? 0
                     : triangleCount > triangleCapacity ? int(triangleCapacity)
                                                        : int(triangleCount);
    if (n != 4 * rows) {
        std::abort();
    }
    for (int i = 0; i < triangleCapacity; ++i) {
        for (int j = 0; j < 3; ++j) {
            const bool moved = i < rows;
            if (vertexX[i][j] != (moved ? Shifted(x[i][j]) : x[i][j]) ||
                vertexY[i][j] != (moved ? Shifted(y[i][j]) : y[i][j])) {
                std::abort();
            }
        }
    }
    for (int i = 0; i < rows; ++i) {
        const OutlineStep* s = &steps[4 * i];
        const int order[4] = {2, 0, 1, 2};
        for (int k = 0; k < 4; ++k) {
            const int j = order[k];
            if (s[k].lineTo != (k > 0) || s[k].x != Shifted(x[i][j]) ||
                s[k].y != Shifted(y[i][j])) {
                std::abort();
            }
            if (k > 0) {
                CheckLine(s[k - 1].x, s[k - 1].y, s[k].x, s[k].y);
            }
        }
    }
    CheckRectangle(x[0][0], y[0][0], x[0][1], y[0][1]);
    return 0;
}
