// The desktop in a web page (web/desktop.js): the pointer is the page's drawn arrow, which the
// demo moves and the user's pointer movement moves too; its size is the arrow's; ESC is the
// page's; the pause gives the page its turn.
#include <emscripten.h>

#include "desktop.h"

EM_JS(int, DesktopWebArrowSide, (), { return desktop.arrowSide; });
EM_JS(void, DesktopWebPlace, (int x, int y), { desktopPlace(x, y); });
EM_JS(int, DesktopWebPointerX, (), { return desktop.x; });
EM_JS(int, DesktopWebPointerY, (), { return desktop.y; });
EM_JS(int, DesktopWebTakeEscape, (), { return desktopTakeEscape() ? 1 : 0; });

int32_t DesktopCursorWidth() {
    return DesktopWebArrowSide();
}

int32_t DesktopCursorHeight() {
    return DesktopWebArrowSide();
}

void DesktopSetCursor(int32_t x, int32_t y) {
    DesktopWebPlace(x, y);
}

void DesktopGetCursor(FbwPoint* point) {
    point->x = DesktopWebPointerX();
    point->y = DesktopWebPointerY();
}

bool DesktopEscapePressed() {
    return DesktopWebTakeEscape() != 0;
}

// The page has one thread: the pause returns to the page (Asyncify unwinds the demo's stack and
// rewinds it when the time is up), which draws the canvas and runs its events meanwhile.
void DesktopSleep(int32_t milliseconds) {
    emscripten_sleep(static_cast<unsigned int>(milliseconds));
}
