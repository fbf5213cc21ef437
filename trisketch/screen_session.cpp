// The screen port of the session the process runs in.
#include <cstdarg>
#include <cstdio>

#include "screen.h"
#include "screen_sides.h"
#include "wayland/session.h"

namespace {

bool OnWaylandScreen() {
    return ChosenSession() == sessionWayland;
}

} // namespace

void ScreenRefuse(const char* format, ...) {
    char reason[400];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(reason, sizeof reason, format, arguments);
    va_end(arguments);
    const char* refusal = SessionWaylandRefusal();
    std::fprintf(stderr, "trisketch: %s%s%s\n", refusal, *refusal != '\0' ? "; " : "", reason);
}

int ScreenOpen() {
    return OnWaylandScreen() ? OnWayland::ScreenOpen() : OnX11::ScreenOpen();
}

void ScreenSelectWhiteBrush() {
    if (OnWaylandScreen()) {
        OnWayland::ScreenSelectWhiteBrush();
    } else {
        OnX11::ScreenSelectWhiteBrush();
    }
}

void ScreenRectangle(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    if (OnWaylandScreen()) {
        OnWayland::ScreenRectangle(left, top, right, bottom);
    } else {
        OnX11::ScreenRectangle(left, top, right, bottom);
    }
}

void ScreenMoveTo(int32_t x, int32_t y) {
    if (OnWaylandScreen()) {
        OnWayland::ScreenMoveTo(x, y);
    } else {
        OnX11::ScreenMoveTo(x, y);
    }
}

void ScreenLineTo(int32_t x, int32_t y) {
    if (OnWaylandScreen()) {
        OnWayland::ScreenLineTo(x, y);
    } else {
        OnX11::ScreenLineTo(x, y);
    }
}

void ScreenRelease() {
    if (OnWaylandScreen()) {
        OnWayland::ScreenRelease();
    } else {
        OnX11::ScreenRelease();
    }
}

void ScreenRepaint(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    if (OnWaylandScreen()) {
        OnWayland::ScreenRepaint(left, top, right, bottom);
    } else {
        OnX11::ScreenRepaint(left, top, right, bottom);
    }
}
