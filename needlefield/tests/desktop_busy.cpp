// A desktop for the demo under test that never pauses between frames and leaves the pointer
// alone: the demo's thread writes into the framebuffer nearly all the time, so a close of the
// window almost always lands while it draws. Ends only when the window is closed.
#include "desktop.h"

int32_t DesktopCursorWidth() {
    return 32;
}
int32_t DesktopCursorHeight() {
    return 32;
}

void DesktopSetCursor(int32_t, int32_t) {}

void DesktopGetCursor(POINT* point) {
    point->x = 0;
    point->y = 0;
}

bool DesktopEscapePressed() {
    return false;
}

void DesktopSleep(int32_t) {}
