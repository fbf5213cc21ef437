#include "x11_coordinate_cut.h"

static int16_t ClampCoordinate(int64_t v) {
    return int16_t(v < -farthest ? -farthest : v > farthest ? farthest : v);
}

// Adds the box for columns left..right-1 and rows top..bottom-1, cut to the range on both
// axes, unless nothing of it is left.
static void AddBox(int pen, int64_t left, int64_t top, int64_t right, int64_t bottom,
                   CutBox boxes[5], int* n) {
    const int64_t x0 = left > -farthest ? left : -farthest;
    const int64_t y0 = top > -farthest ? top : -farthest;
    const int64_t x1 = right < farthest + 1 ? right : farthest + 1;
    const int64_t y1 = bottom < farthest + 1 ? bottom : farthest + 1;
    if (x1 <= x0 || y1 <= y0) {
        return;
    }
    CutBox& box = boxes[(*n)++];
    box.pen = pen;
    box.x = int16_t(x0);
    box.y = int16_t(y0);
    box.width = uint16_t(x1 - x0);
    box.height = uint16_t(y1 - y0);
}

int PlanRectangle(int32_t left, int32_t top, int32_t right, int32_t bottom, CutBox boxes[5]) {
    const int64_t l = left < right ? left : right;
    const int64_t r = left < right ? right : left;
    const int64_t t = top < bottom ? top : bottom;
    const int64_t b = top < bottom ? bottom : top;
    int n = 0;
    if (r - l < 1 || b - t < 1) {
        return n; // an empty figure has no frame either
    }
    AddBox(0, l, t, r, b, boxes, &n);
    AddBox(1, l, t, r, t + 1, boxes, &n);
    AddBox(1, l, b - 1, r, b, boxes, &n);
    AddBox(1, l, t, l + 1, b, boxes, &n);
    AddBox(1, r - 1, t, r, b, boxes, &n);
    return n;
}

static int Fits(int64_t v) {
    return v >= -farthest && v <= farthest;
}

// Liang-Barsky: the parameters t0..t1 of the line that lie within the range; 0 when none do.
static int ClipToRange(double* x0, double* y0, double* x1, double* y1) {
    double t0 = 0;
    double t1 = 1;
    const double dx = *x1 - *x0;
    const double dy = *y1 - *y0;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {*x0 + farthest, farthest - *x0, *y0 + farthest, farthest - *y0};
    for (int k = 0; k < 4; ++k) {
        if (p[k] == 0) {
            if (q[k] < 0) {
                return 0;
            }
            continue;
        }
        const double r = q[k] / p[k];
        if (p[k] < 0) {
            if (r > t1) {
                return 0;
            }
            if (r > t0) {
                t0 = r;
            }
        } else {
            if (r < t0) {
                return 0;
            }
            if (r < t1) {
                t1 = r;
            }
        }
    }
    const double sx = *x0;
    const double sy = *y0;
    *x0 = sx + t0 * dx;
    *y0 = sy + t0 * dy;
    *x1 = sx + t1 * dx;
    *y1 = sy + t1 * dy;
    return 1;
}

static int16_t Nearest(double v) {
    return ClampCoordinate(int64_t(v < 0 ? v - 0.5 : v + 0.5));
}

int CutLineToRange(int32_t x0, int32_t y0, int32_t x1, int32_t y1, CutLine* line) {
    if (x0 == x1 && y0 == y1) {
        return 0;
    }
    if (Fits(x0) && Fits(y0) && Fits(x1) && Fits(y1)) {
        *line = CutLine{int16_t(x0), int16_t(y0), int16_t(x1), int16_t(y1)};
        return 1;
    }
    double fx = x0;
    double fy = y0;
    double tx = x1;
    double ty = y1;
    if (!ClipToRange(&fx, &fy, &tx, &ty)) {
        return 0;
    }
    *line = CutLine{Nearest(fx), Nearest(fy), Nearest(tx), Nearest(ty)};
    return 1;
}
