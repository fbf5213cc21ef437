// The window side of the session the process runs in: the Wayland side under a compositor
// that answers, the X11 side otherwise (session.h picks once for the whole process).
#include <cstdio>

#include "fbw_window.h"
#include "wayland/session.h"
#include "window_sides.h"

int FbwOpen(const char* title, int32_t width, int32_t height, int32_t clear) {
    if (ChosenSession() == sessionWayland) {
        return OnWayland::FbwOpen(title, width, height, clear);
    }
    const int opened = OnX11::FbwOpen(title, width, height, clear);
    // Where a compositor was named but did not answer, the reason says so before X's.
    if (!opened && *SessionWaylandRefusal() != '\0') {
        char x11[300];
        std::snprintf(x11, sizeof x11, "%s", FbwOpenFailure());
        FbwRefuseOpen("%s; %s", SessionWaylandRefusal(), x11);
    }
    return opened;
}

void FbwPresent() {
    if (ChosenSession() == sessionWayland) {
        OnWayland::FbwPresent();
    } else {
        OnX11::FbwPresent();
    }
}

void FbwSetTitleSuffix(const char* suffix) {
    if (ChosenSession() == sessionWayland) {
        OnWayland::FbwSetTitleSuffix(suffix);
    } else {
        OnX11::FbwSetTitleSuffix(suffix);
    }
}

void FbwGetCursor(FbwPoint* point) {
    if (ChosenSession() == sessionWayland) {
        OnWayland::FbwGetCursor(point);
    } else {
        OnX11::FbwGetCursor(point);
    }
}
