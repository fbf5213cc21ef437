// The part of the test desktops that leaves the pointer alone: the demo cannot move it, reads it
// at the screen's origin, sees the standard cursor's size (as Windows reports it, so both builds
// aim at the same point) and never pauses. Each test program adds its own ESC.
#include "desktop.h"

int32_t DesktopCursorWidth() {
    return 32;
}
int32_t DesktopCursorHeight() {
    return 32;
}

void DesktopSetCursor(int32_t, int32_t) {}

void DesktopGetCursor(FbwPoint* point) {
    point->x = 0;
    point->y = 0;
}

void DesktopSleep(int32_t) {}
