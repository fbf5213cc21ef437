// The desktop a Wayland window side stands in for: the pointer's arithmetic, the keys' state
// and the arrow's picture, with no compositor.
#include "wayland_desktop.h"

#include <cmath>

namespace {

// Where the pointer may go while no screen size is known: far beyond any screen, yet small
// enough that screen arithmetic in 32 bits never overflows.
const int32_t unknownScreenReach = 1 << 24;

int32_t Keep(int64_t value, int32_t low, int32_t high) {
    return static_cast<int32_t>(value < low ? low : (value > high ? high : value));
}

void PlaceWide(FbwDesktopPointer* pointer, int64_t x, int64_t y) {
    if (pointer->screenWidth > 0 && pointer->screenHeight > 0) {
        pointer->x = Keep(x, 0, pointer->screenWidth - 1);
        pointer->y = Keep(y, 0, pointer->screenHeight - 1);
    } else {
        pointer->x = Keep(x, -unknownScreenReach, unknownScreenReach);
        pointer->y = Keep(y, -unknownScreenReach, unknownScreenReach);
    }
}

// The whole pixels of a window coordinate (the compositor's are in 1/256 of a pixel).
int64_t Pixel(double coordinate) {
    return static_cast<int64_t>(std::floor(coordinate));
}

// The polygon of the arrow in its box, as the web page's desktop draws it.
struct Vertex {
    double x;
    double y;
};
const Vertex arrowPath[] = {{1, 1}, {1, 23}, {7, 17}, {11, 27}, {15, 25}, {11, 16}, {19, 16}};
const int arrowVertices = sizeof arrowPath / sizeof arrowPath[0];

// Even-odd rule for the point (x, y).
bool InsideArrow(double x, double y) {
    bool inside = false;
    for (int i = 0, j = arrowVertices - 1; i < arrowVertices; j = i++) {
        const Vertex& a = arrowPath[i];
        const Vertex& b = arrowPath[j];
        if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) {
            inside = !inside;
        }
    }
    return inside;
}

} // namespace

void FbwDesktopPlace(FbwDesktopPointer* pointer, int32_t x, int32_t y) {
    PlaceWide(pointer, x, y);
}

void FbwDesktopScreen(FbwDesktopPointer* pointer, int32_t width, int32_t height) {
    pointer->screenWidth = width > 0 && height > 0 ? width : 0;
    pointer->screenHeight = width > 0 && height > 0 ? height : 0;
    PlaceWide(pointer, pointer->x, pointer->y);
}

void FbwDesktopAnchor(FbwDesktopPointer* pointer, double x, double y) {
    pointer->anchored = true;
    pointer->lastX = x;
    pointer->lastY = y;
}

void FbwDesktopLetGo(FbwDesktopPointer* pointer) {
    pointer->anchored = false;
}

void FbwDesktopMotion(FbwDesktopPointer* pointer, double x, double y) {
    if (pointer->anchored) {
        PlaceWide(pointer, pointer->x + (Pixel(x) - Pixel(pointer->lastX)),
                  pointer->y + (Pixel(y) - Pixel(pointer->lastY)));
    }
    FbwDesktopAnchor(pointer, x, y);
}

void FbwDesktopRelative(FbwDesktopPointer* pointer, double dx, double dy) {
    if (!std::isfinite(dx) || !std::isfinite(dy)) {
        return;
    }
    const double x = pointer->restX + dx;
    const double y = pointer->restY + dy;
    // Whole pixels toward zero, so that motion back and forth comes out even.
    const double wholeX = std::trunc(x);
    const double wholeY = std::trunc(y);
    pointer->restX = x - wholeX;
    pointer->restY = y - wholeY;
    const double reach = 2.0 * unknownScreenReach;
    PlaceWide(pointer,
              pointer->x + static_cast<int64_t>(std::fmax(-reach, std::fmin(reach, wholeX))),
              pointer->y + static_cast<int64_t>(std::fmax(-reach, std::fmin(reach, wholeY))));
}

void FbwDesktopKey(FbwDesktopKeys* keys, uint32_t virtualKey, bool down) {
    if (virtualKey >= sizeof keys->down) {
        return;
    }
    keys->down[virtualKey] = down;
    if (down) {
        keys->pressed[virtualKey] = true;
    }
}

void FbwDesktopKeysUp(FbwDesktopKeys* keys) {
    for (bool& down : keys->down) {
        down = false;
    }
}

bool FbwDesktopKeyTaken(FbwDesktopKeys* keys, uint32_t virtualKey) {
    if (virtualKey >= sizeof keys->down) {
        return false;
    }
    const bool taken = keys->down[virtualKey] || keys->pressed[virtualKey];
    keys->pressed[virtualKey] = false;
    return taken;
}

void FbwDrawArrowImage(uint32_t* pixels, int32_t side) {
    const uint32_t transparent = 0x00000000;
    const uint32_t white = 0xFFFFFFFF;
    const uint32_t black = 0xFF000000;
    for (int32_t y = 0; y < side; ++y) {
        for (int32_t x = 0; x < side; ++x) {
            uint32_t colour = transparent;
            if (InsideArrow(x + 0.5, y + 0.5)) {
                // A pixel inside whose neighbour is outside lies on the edge.
                const bool edge = !InsideArrow(x - 0.5, y + 0.5) ||
                                  !InsideArrow(x + 1.5, y + 0.5) ||
                                  !InsideArrow(x + 0.5, y - 0.5) || !InsideArrow(x + 0.5, y + 1.5);
                colour = edge ? black : white;
            }
            pixels[static_cast<size_t>(y) * static_cast<size_t>(side) + static_cast<size_t>(x)] =
                colour;
        }
    }
}
