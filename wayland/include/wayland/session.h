// Which desktop a Linux program shows on. One binary has a Wayland side and an X11 side; the
// process takes the Wayland side when WAYLAND_DISPLAY names a compositor that answers, the X11
// side otherwise, once, at the first question, for its whole life.
#pragma once

#include <cstddef>

enum SessionSide { sessionX11, sessionWayland };

// Connects to the compositor of that name and back: true when it answers; otherwise why not
// (the system's reason) in reason.
typedef bool (*SessionProbe)(const char* name, char* reason, size_t size);

// The rule, with no environment: the Wayland side when waylandDisplay is set, not empty, and
// the probe finds its compositor answering; else the X11 side. refusal holds why a compositor
// that was named was not taken ("" when none was named or it answered), for the X11 side's
// failures to say first.
SessionSide PickSession(const char* waylandDisplay, SessionProbe probe, char* refusal, size_t size);

// The process's side, picked at the first call from WAYLAND_DISPLAY; thread-safe.
SessionSide ChosenSession();
// Why the compositor WAYLAND_DISPLAY names was not taken; "" when it was, or none was named.
const char* SessionWaylandRefusal();
