// The desktop port of the session the process runs in, the same one the window side takes.
#include "desktop.h"
#include "desktop_sides.h"
#include "wayland/session.h"

namespace {

bool OnWaylandDesktop() {
    return ChosenSession() == sessionWayland;
}

} // namespace

int32_t DesktopCursorWidth() {
    return OnWaylandDesktop() ? OnWayland::DesktopCursorWidth() : OnX11::DesktopCursorWidth();
}

int32_t DesktopCursorHeight() {
    return OnWaylandDesktop() ? OnWayland::DesktopCursorHeight() : OnX11::DesktopCursorHeight();
}

void DesktopSetCursor(int32_t x, int32_t y) {
    if (OnWaylandDesktop()) {
        OnWayland::DesktopSetCursor(x, y);
    } else {
        OnX11::DesktopSetCursor(x, y);
    }
}

void DesktopGetCursor(FbwPoint* point) {
    if (OnWaylandDesktop()) {
        OnWayland::DesktopGetCursor(point);
    } else {
        OnX11::DesktopGetCursor(point);
    }
}

bool DesktopEscapePressed() {
    return OnWaylandDesktop() ? OnWayland::DesktopEscapePressed() : OnX11::DesktopEscapePressed();
}

void DesktopSleep(int32_t milliseconds) {
    if (OnWaylandDesktop()) {
        OnWayland::DesktopSleep(milliseconds);
    } else {
        OnX11::DesktopSleep(milliseconds);
    }
}
