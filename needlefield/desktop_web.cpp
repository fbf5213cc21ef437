// The desktop in a web page (web/desktop.js): the pointer is the page's drawn arrow, which the
// demo moves and the user's pointer movement moves too; its size is the arrow's; ESC is the
// page's; the pause gives the page its turn.
#include <emscripten.h>

#include "desktop.h"

// The page's desktop (web/desktop.js, a JavaScript library linked into the program).
extern "C" {
int desktop_arrow_side();
void desktop_place(int x, int y);
int desktop_pointer_x();
int desktop_pointer_y();
int desktop_take_escape();
}

int32_t DesktopCursorWidth() {
    return desktop_arrow_side();
}

int32_t DesktopCursorHeight() {
    return desktop_arrow_side();
}

void DesktopSetCursor(int32_t x, int32_t y) {
    desktop_place(x, y);
}

void DesktopGetCursor(FbwPoint* point) {
    point->x = desktop_pointer_x();
    point->y = desktop_pointer_y();
}

bool DesktopEscapePressed() {
    return desktop_take_escape() != 0;
}

// The page has one thread: the pause returns to the page (Asyncify unwinds the demo's stack and
// rewinds it when the time is up), which draws the canvas and runs its events meanwhile.
void DesktopSleep(int32_t milliseconds) {
    emscripten_sleep(static_cast<unsigned int>(milliseconds));
}
