// The desktop under a Wayland compositor, which lets no program place the user's pointer or
// see other windows' keys: the pointer is the program's own arrow that the window side draws
// above the framebuffer, where the demo places it and where the user's movement over the
// window moves it (fbw_wayland.h); ESC counts while the window has the keyboard focus.
#include <chrono>
#include <thread>

#include "desktop_sides.h"
#include "fbw/fbw_wayland.h"

namespace {

const uint32_t escapeKey = 0x1B; // VK_ESCAPE

} // namespace

namespace OnWayland {

int32_t DesktopCursorWidth() {
    return FbwWaylandCursorSide();
}

int32_t DesktopCursorHeight() {
    return FbwWaylandCursorSide();
}

void DesktopSetCursor(int32_t x, int32_t y) {
    FbwWaylandPlaceCursor(x, y);
}

void DesktopGetCursor(FbwPoint* point) {
    FbwWaylandGetCursor(point);
}

bool DesktopEscapePressed() {
    return FbwWaylandKeyPressed(escapeKey);
}

void DesktopSleep(int32_t milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

} // namespace OnWayland
