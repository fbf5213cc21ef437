// The rule that picks a process's side: plain code, built and tested on every target.
#include "wayland/session.h"

#include <cstdio>

SessionSide PickSession(const char* waylandDisplay, SessionProbe probe, char* refusal,
                        size_t size) {
    if (size > 0) {
        refusal[0] = '\0';
    }
    if (waylandDisplay == nullptr || waylandDisplay[0] == '\0') {
        return sessionX11;
    }
    char reason[200] = "";
    if (probe(waylandDisplay, reason, sizeof reason)) {
        return sessionWayland;
    }
    std::snprintf(refusal, size, "no Wayland compositor answers at \"%s\" (%s)", waylandDisplay,
                  reason[0] != '\0' ? reason : "no reason given");
    return sessionX11;
}
