// The desktop on X11: the pointer and the keyboard of the whole screen, through a connection
// of the demo's own thread. Without a display every call is harmless and the window side's
// FbwOpen reports the failure.
#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>
#include <X11/keysym.h>

#include <chrono>
#include <cstring>
#include <thread>

#include "desktop_sides.h"
#include "x11_cursor_keymap.h"

namespace {

// The size the cursor is asked for when the user set none.
const unsigned int cursorSide = 32;

Display* desktop;
bool opened;
int inputOpcode = -1; // the input extension's, once raw key events are selected

// Asks the server for every key press of the keyboard as a raw event on the root window: the
// server sends those whichever window has the focus, so a press and release that both fall
// between two queries still leave their trace. Raw events reach every client that selected them
// from version 2.1 of the extension on, even while another client grabs the keyboard. Without
// the extension only the keymap is read.
void WatchRawKeys(Display* display) {
    int event = 0;
    int error = 0;
    int opcode = 0;
    if (!XQueryExtension(display, "XInputExtension", &opcode, &event, &error)) {
        return;
    }
    int major = 2;
    int minor = 2;
    if (XIQueryVersion(display, &major, &minor) != Success || (major == 2 && minor < 1)) {
        return;
    }
    unsigned char bits[XIMaskLen(XI_RawKeyPress)];
    std::memset(bits, 0, sizeof bits);
    XISetMask(bits, XI_RawKeyPress);
    XIEventMask mask;
    mask.deviceid = XIAllMasterDevices;
    mask.mask_len = sizeof bits;
    mask.mask = bits;
    XISelectEvents(display, DefaultRootWindow(display), &mask, 1);
    inputOpcode = opcode;
}

Display* Desktop() {
    if (!opened) {
        opened = true;
        XInitThreads();
        desktop = XOpenDisplay(nullptr);
        if (desktop) {
            WatchRawKeys(desktop);
        }
    }
    return desktop;
}

// Takes every event the connection holds, without waiting for more: the raw key presses, by
// key code, into pressed (32 bytes, one bit per key code, as the keymap), and any new keyboard
// mapping. The caller has just had an answer from the server, so every press the server saw
// before that answer is among them.
void TakeKeyPresses(Display* display, char pressed[32]) {
    while (XPending(display) > 0) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == MappingNotify) {
            XRefreshKeyboardMapping(&event.xmapping);
            continue;
        }
        XGenericEventCookie* cookie = &event.xcookie;
        if (event.type != GenericEvent || cookie->extension != inputOpcode ||
            !XGetEventData(display, cookie)) {
            continue;
        }
        if (cookie->evtype == XI_RawKeyPress) {
            const XIRawEvent* raw = static_cast<const XIRawEvent*>(cookie->data);
            if (raw->detail > 0 && raw->detail < 256) {
                pressed[raw->detail / 8] |= static_cast<char>(1 << (raw->detail % 8));
            }
        }
        XFreeEventData(display, cookie);
    }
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

namespace OnX11 {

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

void DesktopGetCursor(FbwPoint* point) {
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

// Down now (the server's keymap) or pressed since the previous query (the raw key presses),
// system-wide and however short the press.
bool DesktopEscapePressed() {
    Display* display = Desktop();
    if (!display) {
        return false;
    }
    char down[32];
    XQueryKeymap(display, down);
    char pressed[32] = {};
    TakeKeyPresses(display, pressed);
    const unsigned int escape = XKeysymToKeycode(display, XK_Escape);
    return KeymapHolds(down, escape) || KeymapHolds(pressed, escape);
}

void DesktopSleep(int32_t milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

} // namespace OnX11
