// The desktop on X11: the pointer and the keyboard of the whole screen, through a connection
// of the demo's own thread. Without a display every call is harmless and the window side's
// FbwOpen reports the failure.
#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <chrono>
#include <thread>

#include "cursor_keymap.h"
#include "desktop.h"
#include "x11_escape.h"

namespace {

// The size the cursor is asked for when the user set none.
const unsigned int cursorSide = 32;

Display* desktop;
bool opened;

Display* Desktop() {
    if (!opened) {
        opened = true;
        XInitThreads();
        desktop = XOpenDisplay(nullptr);
    }
    return desktop;
}

// The pointer image's side as the server's cursor settings give it: the Xcursor.size resource
// when the user set one, else the size nearest 32 that the server can show.
int32_t ServerCursorSide(bool wide) {
    Display* display = Desktop();
    if (!display) {
        return CursorSide(nullptr, false, 0, 0, wide);
    }
    unsigned int width = 0;
    unsigned int height = 0;
    bool queried = XQueryBestCursor(display, DefaultRootWindow(display), cursorSide, cursorSide,
                                    &width, &height) != 0;
    return CursorSide(XGetDefault(display, "Xcursor", "size"), queried, width, height, wide);
}

} // namespace

int32_t DesktopCursorWidth() {
    return ServerCursorSide(true);
}

int32_t DesktopCursorHeight() {
    return ServerCursorSide(false);
}

void DesktopSetCursor(int32_t x, int32_t y) {
    Display* display = Desktop();
    if (!display) {
        return;
    }
    XWarpPointer(display, None, DefaultRootWindow(display), 0, 0, 0, 0, x, y);
    XFlush(display);
}

void DesktopGetCursor(POINT* point) {
    Display* display = Desktop();
    if (!display) {
        return;
    }
    Window root;
    Window child;
    int x = 0;
    int y = 0;
    int windowX = 0;
    int windowY = 0;
    unsigned int mask = 0;
    XQueryPointer(display, DefaultRootWindow(display), &root, &child, &x, &y, &windowX, &windowY,
                  &mask);
    point->x = x;
    point->y = y;
}

// Down now, system-wide (the server's keymap), or pressed while the window had the focus since
// the previous query, however short the press.
bool DesktopEscapePressed() {
    bool pressed = FbwTakeEscapePress();
    Display* display = Desktop();
    if (!display) {
        return pressed;
    }
    char keys[32];
    XQueryKeymap(display, keys);
    return pressed || KeymapHolds(keys, XKeysymToKeycode(display, XK_Escape));
}

void DesktopSleep(int32_t milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}
