// The process's side, picked once: a compositor answers when a connection to it completes a
// round trip. The probe's connection is closed again; the side that shows the program makes
// its own.
#include <wayland-client.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "wayland/session.h"

namespace {

std::once_flag picked;
SessionSide side = sessionX11;
char refusal[300];

bool CompositorAnswers(const char* name, char* reason, size_t size) {
    errno = 0;
    wl_display* display = wl_display_connect(name);
    if (display == nullptr) {
        std::snprintf(reason, size, "%s", std::strerror(errno != 0 ? errno : ECONNREFUSED));
        return false;
    }
    const bool answered = wl_display_roundtrip(display) >= 0;
    if (!answered) {
        std::snprintf(reason, size, "%s", std::strerror(wl_display_get_error(display)));
    }
    wl_display_disconnect(display);
    return answered;
}

void Pick() {
    side = PickSession(std::getenv("WAYLAND_DISPLAY"), CompositorAnswers, refusal, sizeof refusal);
}

} // namespace

SessionSide ChosenSession() {
    std::call_once(picked, Pick);
    return side;
}

const char* SessionWaylandRefusal() {
    std::call_once(picked, Pick);
    return refusal;
}
