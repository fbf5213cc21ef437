// The screen under a Wayland compositor, which shows no program's drawing but on its own
// surfaces: the drawing is made in shared memory with the very pixels the X server paints for
// the X11 port's requests (the same figures, cut to X's coordinate range the same way), on a
// transparent screen-sized canvas, and shown when the context is given back, on an overlay
// surface at the screen's top-left corner above every window (wlr-layer-shell, where the
// compositor offers it). Where it does not, the drawing shows in a window of its own that the
// compositor places: a compositor lets no other program draw over the windows. The overlay
// takes no input, so the key still goes to the console; the repaint takes the surface away and
// the compositor shows what lies under it again.
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>
#include <wayland-client.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <thread>

#include "screen_pixels.h"
#include "screen_sides.h"
#include "wayland/shm_wayland.h"
#include "x11_coordinate_cut.h"
#include "xdg-shell-client-protocol.h"
// The generated header is C, and one of the protocol's arguments is named namespace.
#define namespace layerNamespace
#include "wlr-layer-shell-unstable-v1-client-protocol.h"
#undef namespace

namespace {

// The canvas's size while the compositor tells none: the white area.
const int32_t areaWidth = 1024;
const int32_t areaHeight = 768;
// Premultiplied ARGB: opaque black and white, and nothing.
const uint32_t penColour = 0xFF000000;
const uint32_t whiteBrush = 0xFFFFFFFF;

wl_display* display;
wl_registry* registry;
wl_compositor* compositor;
wl_shm* shm;
wl_output* output;
zwlr_layer_shell_v1* layerShell;
xdg_wm_base* shell;
int32_t modeWidth;
int32_t modeHeight;
int32_t outputScale = 1;

ScreenPixels canvas;
wl_buffer* canvasBuffer;
uint32_t brushColour;
int32_t currentX;
int32_t currentY;

wl_surface* surface;
zwlr_layer_surface_v1* layerSurface;
xdg_surface* windowSurface;
xdg_toplevel* toplevel;
bool configured;
uint32_t configureSerial;
wl_callback* frameCallback;
bool shown;
// Answers the compositor (a window's pings) while the program waits for its key.
std::thread events;
int stopFd = -1;

void OutputGeometry(void*, wl_output*, int32_t, int32_t, int32_t, int32_t, int32_t, const char*,
                    const char*, int32_t) {}

void OutputMode(void*, wl_output*, uint32_t flags, int32_t width, int32_t height, int32_t) {
    if (flags & WL_OUTPUT_MODE_CURRENT) {
        modeWidth = width;
        modeHeight = height;
    }
}

void OutputDone(void*, wl_output*) {}

void OutputScale(void*, wl_output*, int32_t factor) {
    outputScale = factor > 0 ? factor : 1;
}

// Bound at version 2: the name and description never come.
const wl_output_listener outputListener = {OutputGeometry, OutputMode, OutputDone,
                                           OutputScale,    nullptr,    nullptr};

void Ping(void*, xdg_wm_base* base, uint32_t serial) {
    xdg_wm_base_pong(base, serial);
}

const xdg_wm_base_listener shellListener = {Ping};

void Global(void*, wl_registry* registry, uint32_t name, const char* interface, uint32_t version) {
    if (std::strcmp(interface, wl_compositor_interface.name) == 0 && version >= 4) {
        compositor = static_cast<wl_compositor*>(
            wl_registry_bind(registry, name, &wl_compositor_interface, 4));
    } else if (std::strcmp(interface, wl_shm_interface.name) == 0) {
        shm = static_cast<wl_shm*>(wl_registry_bind(registry, name, &wl_shm_interface, 1));
    } else if (std::strcmp(interface, wl_output_interface.name) == 0 && !output) {
        output = static_cast<wl_output*>(wl_registry_bind(registry, name, &wl_output_interface, 2));
        wl_output_add_listener(output, &outputListener, nullptr);
    } else if (std::strcmp(interface, zwlr_layer_shell_v1_interface.name) == 0) {
        layerShell = static_cast<zwlr_layer_shell_v1*>(
            wl_registry_bind(registry, name, &zwlr_layer_shell_v1_interface, 1));
    } else if (std::strcmp(interface, xdg_wm_base_interface.name) == 0) {
        shell =
            static_cast<xdg_wm_base*>(wl_registry_bind(registry, name, &xdg_wm_base_interface, 1));
        xdg_wm_base_add_listener(shell, &shellListener, nullptr);
    }
}

void GlobalRemove(void*, wl_registry*, uint32_t) {}

const wl_registry_listener registryListener = {Global, GlobalRemove};

void LayerConfigure(void*, zwlr_layer_surface_v1*, uint32_t serial, uint32_t, uint32_t) {
    configured = true;
    configureSerial = serial;
}

// Taken away by the compositor (its output went): nothing more to show.
void LayerClosed(void*, zwlr_layer_surface_v1*) {}

const zwlr_layer_surface_v1_listener layerListener = {LayerConfigure, LayerClosed};

void WindowConfigure(void*, xdg_surface*, uint32_t serial) {
    configured = true;
    configureSerial = serial;
}

const xdg_surface_listener windowListener = {WindowConfigure};

void ToplevelConfigure(void*, xdg_toplevel*, int32_t, int32_t, wl_array*) {}
// The window's close button: the drawing stays until the key, as on the screen.
void ToplevelClose(void*, xdg_toplevel*) {}

// Bound at version 1: the later events never come.
const xdg_toplevel_listener toplevelListener = {ToplevelConfigure, ToplevelClose, nullptr, nullptr};

void FrameDone(void*, wl_callback* callback, uint32_t) {
    wl_callback_destroy(callback);
    frameCallback = nullptr;
    shown = true;
}

const wl_callback_listener frameListener = {FrameDone};

// Dispatches until done() holds or the compositor has been silent for the limit; false when
// the connection broke.
template <typename Done> bool DispatchUntil(Done done, int limitMs) {
    while (!done()) {
        while (wl_display_prepare_read(display) != 0) {
            if (wl_display_dispatch_pending(display) < 0) {
                return false;
            }
        }
        wl_display_flush(display);
        pollfd watched = {wl_display_get_fd(display), POLLIN, 0};
        if (poll(&watched, 1, limitMs) <= 0) {
            wl_display_cancel_read(display);
            return true;
        }
        if (wl_display_read_events(display) < 0 || wl_display_dispatch_pending(display) < 0) {
            return false;
        }
    }
    return true;
}

void AnswerCompositor() {
    pollfd watched[2] = {{wl_display_get_fd(display), POLLIN, 0}, {stopFd, POLLIN, 0}};
    for (;;) {
        while (wl_display_prepare_read(display) != 0) {
            wl_display_dispatch_pending(display);
        }
        wl_display_flush(display);
        if (poll(watched, 2, -1) < 0 || (watched[1].revents & POLLIN)) {
            wl_display_cancel_read(display);
            return;
        }
        if (wl_display_read_events(display) < 0 || wl_display_dispatch_pending(display) < 0) {
            return;
        }
    }
}

// The overlay over the whole canvas, at the screen's top-left corner, above the windows.
void MakeOverlay() {
    layerSurface = zwlr_layer_shell_v1_get_layer_surface(
        layerShell, surface, nullptr, ZWLR_LAYER_SHELL_V1_LAYER_OVERLAY, "trisketch");
    zwlr_layer_surface_v1_add_listener(layerSurface, &layerListener, nullptr);
    zwlr_layer_surface_v1_set_size(layerSurface, static_cast<uint32_t>(canvas.width),
                                   static_cast<uint32_t>(canvas.height));
    zwlr_layer_surface_v1_set_anchor(layerSurface, ZWLR_LAYER_SURFACE_V1_ANCHOR_TOP |
                                                       ZWLR_LAYER_SURFACE_V1_ANCHOR_LEFT);
    // At the very corner, over any panel's reserved edge.
    zwlr_layer_surface_v1_set_exclusive_zone(layerSurface, -1);
    zwlr_layer_surface_v1_set_keyboard_interactivity(layerSurface, 0);
}

// A window of the whole canvas, transparent where nothing was drawn.
void MakeWindow() {
    windowSurface = xdg_wm_base_get_xdg_surface(shell, surface);
    xdg_surface_add_listener(windowSurface, &windowListener, nullptr);
    toplevel = xdg_surface_get_toplevel(windowSurface);
    xdg_toplevel_add_listener(toplevel, &toplevelListener, nullptr);
    xdg_toplevel_set_title(toplevel, "trisketch");
    xdg_toplevel_set_app_id(toplevel, "trisketch");
}

} // namespace

namespace OnWayland {

int ScreenOpen() {
    const char* name = std::getenv("WAYLAND_DISPLAY");
    display = wl_display_connect(nullptr);
    if (!display) {
        ScreenRefuse("cannot connect to the Wayland compositor \"%s\": %s", name ? name : "",
                     std::strerror(errno));
        return 0;
    }
    registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registryListener, nullptr);
    // The globals, then the output's mode.
    if (wl_display_roundtrip(display) < 0 || wl_display_roundtrip(display) < 0) {
        ScreenRefuse("the Wayland compositor \"%s\" hung up", name);
        return 0;
    }
    if (!compositor || !shm || (!layerShell && !shell)) {
        ScreenRefuse("the Wayland compositor \"%s\" offers no %s", name,
                     !compositor ? "wl_compositor version 4"
                     : !shm      ? "wl_shm"
                                 : "surface to show a drawing on (wlr-layer-shell or xdg-shell)");
        return 0;
    }
    const int32_t width = modeWidth > 0 ? modeWidth / outputScale : areaWidth;
    const int32_t height = modeHeight > 0 ? modeHeight / outputScale : areaHeight;
    uint32_t* pixels;
    if (!MakeShmBuffers(shm, width, height, WL_SHM_FORMAT_ARGB8888, 1, &canvasBuffer, &pixels)) {
        ScreenRefuse("no shared memory for a %d x %d drawing: %s", static_cast<int>(width),
                     static_cast<int>(height), std::strerror(errno));
        return 0;
    }
    canvas = ScreenPixels{pixels, width, height};
    brushColour = whiteBrush;
    currentX = 0;
    currentY = 0;
    return 1;
}

void ScreenSelectWhiteBrush() {
    brushColour = whiteBrush;
}

void ScreenRectangle(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    if (!canvas.pixels) {
        return;
    }
    CutBox boxes[5];
    const int n = PlanRectangle(left, top, right, bottom, boxes);
    for (int k = 0; k < n; ++k) {
        PaintBox(&canvas, boxes[k].x, boxes[k].y, boxes[k].width, boxes[k].height,
                 boxes[k].pen ? penColour : brushColour);
    }
}

void ScreenMoveTo(int32_t x, int32_t y) {
    currentX = x;
    currentY = y;
}

void ScreenLineTo(int32_t x, int32_t y) {
    CutLine line;
    if (canvas.pixels && CutLineToRange(currentX, currentY, x, y, &line)) {
        PaintThinLine(&canvas, line.x0, line.y0, line.x1, line.y1, penColour);
    }
    currentX = x;
    currentY = y;
}

void ScreenRelease() {
    if (!canvas.pixels) {
        return;
    }
    surface = wl_compositor_create_surface(compositor);
    // Clicks and the pointer go to the windows under the drawing.
    wl_region* none = wl_compositor_create_region(compositor);
    wl_surface_set_input_region(surface, none);
    wl_region_destroy(none);
    if (layerShell) {
        MakeOverlay();
    } else {
        MakeWindow();
    }
    wl_surface_commit(surface);
    // The drawing reaches the screen now, before the wait: once the compositor has shown a
    // frame of it (or, where it shows none, after a few seconds of silence).
    if (DispatchUntil([] { return configured; }, 5000) && configured) {
        if (layerSurface) {
            zwlr_layer_surface_v1_ack_configure(layerSurface, configureSerial);
        } else {
            xdg_surface_ack_configure(windowSurface, configureSerial);
        }
        wl_surface_attach(surface, canvasBuffer, 0, 0);
        wl_surface_damage_buffer(surface, 0, 0, canvas.width, canvas.height);
        frameCallback = wl_surface_frame(surface);
        wl_callback_add_listener(frameCallback, &frameListener, nullptr);
        wl_surface_commit(surface);
        DispatchUntil([] { return shown; }, 5000);
    }
    canvas.pixels = nullptr;
    stopFd = eventfd(0, EFD_CLOEXEC);
    if (stopFd >= 0) {
        try {
            events = std::thread(AnswerCompositor);
        } catch (const std::system_error&) {
            // Unanswered, a window may be marked as not responding; the drawing still shows.
        }
    }
}

void ScreenRepaint(int32_t, int32_t, int32_t, int32_t) {
    if (!display) {
        return;
    }
    if (events.joinable()) {
        const uint64_t one = 1;
        if (write(stopFd, &one, sizeof one) == sizeof one) {
            events.join();
        } else {
            events.detach();
        }
    }
    if (stopFd >= 0) {
        close(stopFd);
    }
    // Taking the surface away has the compositor show what lies under it again.
    if (layerSurface) {
        zwlr_layer_surface_v1_destroy(layerSurface);
    }
    if (toplevel) {
        xdg_toplevel_destroy(toplevel);
        xdg_surface_destroy(windowSurface);
    }
    if (surface) {
        wl_surface_destroy(surface);
    }
    wl_display_roundtrip(display);
    // Every object goes before the connection, which alone does not free them.
    if (frameCallback) {
        wl_callback_destroy(frameCallback);
    }
    wl_buffer_destroy(canvasBuffer);
    if (output) {
        wl_output_destroy(output);
    }
    if (layerShell) {
        zwlr_layer_shell_v1_destroy(layerShell);
    }
    if (shell) {
        xdg_wm_base_destroy(shell);
    }
    wl_shm_destroy(shm);
    wl_compositor_destroy(compositor);
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
    display = nullptr;
}

} // namespace OnWayland
