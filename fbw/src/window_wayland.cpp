// The window side on a Wayland compositor. The window thread owns the connection and sends
// every request: it makes the window (an xdg-shell toplevel through libdecor, which takes the
// compositor's decorations where it offers them through xdg-decoration and draws its own where
// it does not), follows the seat's pointer and keyboard and commits the frames. A present
// copies the framebuffer into a shared-memory buffer the compositor is not reading (the colour
// words are already XRGB8888) and hands it over; the window thread commits the newest frame
// when the compositor's frame callback says the last one is on the screen, so a present never
// waits for the compositor, and a hidden window costs no more than the copies.
//
// A compositor gives no program the user's pointer to place, nor the keys of other windows:
// this side stands in for that desktop (fbw_wayland.h, wayland_desktop.h). Its pointer is an
// arrow on a subsurface above the framebuffer; the user's pointer is hidden over the window and
// its movement moves the arrow; a click locks it (pointer-constraints) and relative motion
// (relative-pointer) moves the arrow from then on, until the lock ends with the focus.
#include <libdecor.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <system_error>
#include <thread>

#include "fbw/fbw_wayland.h"
#include "fbw_window.h"
#include "pointer-constraints-unstable-v1-client-protocol.h"
#include "relative-pointer-unstable-v1-client-protocol.h"
#include "wayland/shm_wayland.h"
#include "wayland_desktop.h"
#include "window_sides.h"
#include "x11_events.h"

namespace {

// Where the window's client area lies on the desktop's screen, as on the other desktops.
const int32_t windowLeft = 10;
const int32_t windowTop = 30;
// Shared memory for three frames of this size at most.
const int32_t largestSide = 8192;
// One on the screen, one waiting for the compositor's next frame, one it may still read.
const int frameBuffers = 3;
const uint32_t leftButton = 0x110; // BTN_LEFT

// The desktop: the caller's thread and the window thread, under desktopLock. It exists before
// the window does.
std::mutex desktopLock;
FbwDesktopPointer desktopPointer = {350, 350, 0, 0, false, 0, 0, 0, 0};
FbwDesktopKeys desktopKeys;
// The user moved the pointer since the arrow was last placed without a frame. A place the
// program gave the pointer shows with the next frame it presents, drawn for that place: never
// over the frame before.
bool userMoved;

// The frames: under frameLock. busy: attached and not yet released by the compositor.
// The condition variables are never destroyed: the window thread may still signal them while
// the caller's thread ends the process.
std::mutex frameLock;
std::condition_variable& frameReleased = *new std::condition_variable;
wl_buffer* buffers[frameBuffers];
uint32_t* bufferPixels[frameBuffers];
bool busy[frameBuffers];
int pending = -1;      // the newest presented frame, not yet committed
FbwPoint pendingArrow; // the pointer as it was at that present
// A caption for the window thread to set, and how many it set.
char pendingTitle[10000];
unsigned titlesAsked;
unsigned titlesSet;
std::condition_variable& titleSet = *new std::condition_variable;

// The window thread's own, made before start-up is signalled.
wl_display* display;
wl_compositor* compositor;
wl_subcompositor* subcompositor;
wl_shm* shm;
wl_seat* seat;
wl_output* output;
zwp_relative_pointer_manager_v1* relativeManager;
zwp_pointer_constraints_v1* constraints;
bool offersShell;
libdecor* decor;
libdecor_frame* frame;
wl_surface* surface;
wl_surface* arrowSurface;
wl_subsurface* arrowSubsurface;
int wakeFd = -1;
std::thread::id windowThread;
int32_t width;
int32_t height;
bool configured;
bool frameOutstanding;
FbwPoint shownArrow = {INT32_MIN, INT32_MIN};
// The seat.
wl_pointer* pointer;
wl_keyboard* keyboard;
zwp_relative_pointer_v1* relativePointer;
zwp_locked_pointer_v1* lockedPointer;
bool locked;
bool pointerOver;
bool leftDown;
xkb_context* xkb;
xkb_keymap* keymap;
xkb_state* keyState;
// The output's mode and scale, for the desktop's screen.
int32_t modeWidth;
int32_t modeHeight;
int32_t outputScale = 1;

std::atomic<FbwHandle> window{nullptr};
// Start-up hand-shake between FbwOpen and the window thread: 0 pending, 1 open, -1 failed.
std::mutex startupLock;
std::condition_variable& startupEvent = *new std::condition_variable;
int startupState;
bool started;

[[noreturn]] void LostCompositor() {
    std::fprintf(stderr, "%s: the Wayland compositor closed the connection: %s\n",
                 program_invocation_short_name, std::strerror(wl_display_get_error(display)));
    std::exit(1);
}

void Wake() {
    const uint64_t one = 1;
    if (write(wakeFd, &one, sizeof one) < 0) {
        // Already woken: the counter is full, which only happens when it is unread anyway.
    }
}

FbwLParam ClientPoint() {
    return FbwPackPoint(desktopPointer.x - windowLeft, desktopPointer.y - windowTop);
}

FbwHandle Handle() {
    return reinterpret_cast<FbwHandle>(surface);
}

// The newest frame and the arrow onto the screen, when the compositor is ready for them.
void CommitDue();

void FrameDone(void*, wl_callback* callback, uint32_t) {
    wl_callback_destroy(callback);
    frameOutstanding = false;
    CommitDue();
}

const wl_callback_listener frameListener = {FrameDone};

void CommitDue() {
    if (!configured || frameOutstanding) {
        return;
    }
    int next;
    FbwPoint arrow;
    {
        std::lock_guard<std::mutex> hold(frameLock);
        next = pending;
        pending = -1;
        if (next >= 0) {
            busy[next] = true;
            arrow = pendingArrow;
        }
    }
    if (next < 0) {
        std::lock_guard<std::mutex> hold(desktopLock);
        if (!userMoved) {
            return;
        }
        userMoved = false;
        arrow = {desktopPointer.x, desktopPointer.y};
    }
    const bool moved = arrow.x != shownArrow.x || arrow.y != shownArrow.y;
    if (next < 0 && !moved) {
        return;
    }
    if (moved && arrowSubsurface) {
        wl_subsurface_set_position(arrowSubsurface, arrow.x - windowLeft, arrow.y - windowTop);
        if (lockedPointer) {
            // Where the user's pointer shows again when the lock ends.
            zwp_locked_pointer_v1_set_cursor_position_hint(lockedPointer,
                                                           wl_fixed_from_int(arrow.x - windowLeft),
                                                           wl_fixed_from_int(arrow.y - windowTop));
        }
        shownArrow = arrow;
    }
    if (next >= 0) {
        wl_surface_attach(surface, buffers[next], 0, 0);
        wl_surface_damage_buffer(surface, 0, 0, width, height);
    }
    wl_callback_add_listener(wl_surface_frame(surface), &frameListener, nullptr);
    wl_surface_commit(surface);
    frameOutstanding = true;
}

void BufferReleased(void*, wl_buffer* buffer) {
    std::lock_guard<std::mutex> hold(frameLock);
    for (int i = 0; i < frameBuffers; ++i) {
        if (buffers[i] == buffer) {
            busy[i] = false;
        }
    }
    frameReleased.notify_all();
}

const wl_buffer_listener bufferListener = {BufferReleased};

// The pointer.

void Lock();

void LockedPointerLocked(void*, zwp_locked_pointer_v1*) {
    locked = true;
    std::lock_guard<std::mutex> hold(desktopLock);
    FbwDesktopLetGo(&desktopPointer);
}

// A one-shot lock ends with the focus; the next click locks again.
void LockedPointerUnlocked(void*, zwp_locked_pointer_v1* object) {
    zwp_locked_pointer_v1_destroy(object);
    lockedPointer = nullptr;
    locked = false;
}

const zwp_locked_pointer_v1_listener lockedPointerListener = {LockedPointerLocked,
                                                              LockedPointerUnlocked};

void Lock() {
    if (lockedPointer || !constraints || !pointer) {
        return;
    }
    lockedPointer = zwp_pointer_constraints_v1_lock_pointer(
        constraints, surface, pointer, nullptr, ZWP_POINTER_CONSTRAINTS_V1_LIFETIME_ONESHOT);
    zwp_locked_pointer_v1_add_listener(lockedPointer, &lockedPointerListener, nullptr);
}

void PointerEnter(void*, wl_pointer* object, uint32_t serial, wl_surface* entered, wl_fixed_t x,
                  wl_fixed_t y) {
    if (entered != surface) {
        return; // the decorations, which libdecor looks after
    }
    pointerOver = true;
    // Over the window the arrow is the only pointer.
    wl_pointer_set_cursor(object, serial, nullptr, 0, 0);
    if (!locked) {
        std::lock_guard<std::mutex> hold(desktopLock);
        FbwDesktopAnchor(&desktopPointer, wl_fixed_to_double(x), wl_fixed_to_double(y));
    }
}

void PointerLeave(void*, wl_pointer*, uint32_t, wl_surface* left) {
    if (left != surface) {
        return;
    }
    pointerOver = false;
    std::lock_guard<std::mutex> hold(desktopLock);
    FbwDesktopLetGo(&desktopPointer);
}

void Moved() {
    FbwLParam where;
    {
        std::lock_guard<std::mutex> hold(desktopLock);
        where = ClientPoint();
    }
    FbwDispatchHook(Handle(), wmMouseMove, leftDown ? 1 : 0, where);
    CommitDue();
}

void PointerMotion(void*, wl_pointer*, uint32_t, wl_fixed_t x, wl_fixed_t y) {
    if (!pointerOver || locked) {
        return;
    }
    {
        std::lock_guard<std::mutex> hold(desktopLock);
        FbwDesktopMotion(&desktopPointer, wl_fixed_to_double(x), wl_fixed_to_double(y));
        userMoved = true;
    }
    Moved();
}

void PointerButton(void*, wl_pointer*, uint32_t, uint32_t, uint32_t button, uint32_t state) {
    if (!pointerOver || button != leftButton) {
        return;
    }
    leftDown = state == WL_POINTER_BUTTON_STATE_PRESSED;
    FbwLParam where;
    {
        std::lock_guard<std::mutex> hold(desktopLock);
        where = ClientPoint();
    }
    FbwDispatchHook(Handle(), leftDown ? wmLButtonDown : wmLButtonUp, leftDown ? 1 : 0, where);
    if (leftDown) {
        Lock();
    }
}

void PointerAxis(void*, wl_pointer*, uint32_t, uint32_t, wl_fixed_t) {}
void PointerFrame(void*, wl_pointer*) {}
void PointerAxisSource(void*, wl_pointer*, uint32_t) {}
void PointerAxisStop(void*, wl_pointer*, uint32_t, uint32_t) {}
void PointerAxisDiscrete(void*, wl_pointer*, uint32_t, int32_t) {}

// Bound at version 5: the later events never come.
const wl_pointer_listener pointerListener = {
    PointerEnter, PointerLeave,      PointerMotion,   PointerButton,       PointerAxis,
    PointerFrame, PointerAxisSource, PointerAxisStop, PointerAxisDiscrete, nullptr};

// The motion of the user's mouse, which moves the arrow while the user's pointer is locked.
void RelativeMotion(void*, zwp_relative_pointer_v1*, uint32_t, uint32_t, wl_fixed_t dx,
                    wl_fixed_t dy, wl_fixed_t, wl_fixed_t) {
    if (!locked) {
        return;
    }
    {
        std::lock_guard<std::mutex> hold(desktopLock);
        FbwDesktopRelative(&desktopPointer, wl_fixed_to_double(dx), wl_fixed_to_double(dy));
        userMoved = true;
    }
    Moved();
}

const zwp_relative_pointer_v1_listener relativeListener = {RelativeMotion};

// The keyboard, through xkbcommon's keymap.

void KeyboardKeymap(void*, wl_keyboard*, uint32_t format, int32_t fd, uint32_t size) {
    if (format != WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1) {
        close(fd);
        return;
    }
    void* text = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    close(fd);
    if (text == MAP_FAILED) {
        return;
    }
    xkb_keymap* made = xkb_keymap_new_from_buffer(
        xkb, static_cast<const char*>(text), strnlen(static_cast<const char*>(text), size),
        XKB_KEYMAP_FORMAT_TEXT_V1, XKB_KEYMAP_COMPILE_NO_FLAGS);
    munmap(text, size);
    if (!made) {
        return;
    }
    xkb_state_unref(keyState);
    xkb_keymap_unref(keymap);
    keymap = made;
    keyState = xkb_state_new(keymap);
}

void KeyboardEnter(void*, wl_keyboard*, uint32_t, wl_surface*, wl_array*) {}

void KeyboardLeave(void*, wl_keyboard*, uint32_t, wl_surface*) {
    std::lock_guard<std::mutex> hold(desktopLock);
    FbwDesktopKeysUp(&desktopKeys);
}

void KeyboardKey(void*, wl_keyboard*, uint32_t, uint32_t, uint32_t key, uint32_t state) {
    if (!keyState) {
        return;
    }
    // Evdev codes are the keymap's less 8.
    const xkb_keysym_t keysym = xkb_state_key_get_one_sym(keyState, key + 8);
    const uint32_t code = static_cast<uint32_t>(FbwKeysymVirtualKey(keysym));
    if (code == 0) {
        return;
    }
    const bool down = state == WL_KEYBOARD_KEY_STATE_PRESSED;
    {
        std::lock_guard<std::mutex> hold(desktopLock);
        FbwDesktopKey(&desktopKeys, code, down);
    }
    FbwDispatchHook(Handle(), down ? wmKeyDown : wmKeyUp, code, 1);
}

void KeyboardModifiers(void*, wl_keyboard*, uint32_t, uint32_t depressed, uint32_t latched,
                       uint32_t lockedMods, uint32_t group) {
    if (keyState) {
        xkb_state_update_mask(keyState, depressed, latched, lockedMods, 0, 0, group);
    }
}

void KeyboardRepeat(void*, wl_keyboard*, int32_t, int32_t) {}

const wl_keyboard_listener keyboardListener = {KeyboardKeymap, KeyboardEnter,     KeyboardLeave,
                                               KeyboardKey,    KeyboardModifiers, KeyboardRepeat};

void SeatCapabilities(void*, wl_seat* object, uint32_t capabilities) {
    if ((capabilities & WL_SEAT_CAPABILITY_POINTER) && !pointer) {
        pointer = wl_seat_get_pointer(object);
        wl_pointer_add_listener(pointer, &pointerListener, nullptr);
        if (relativeManager) {
            relativePointer =
                zwp_relative_pointer_manager_v1_get_relative_pointer(relativeManager, pointer);
            zwp_relative_pointer_v1_add_listener(relativePointer, &relativeListener, nullptr);
        }
    }
    if ((capabilities & WL_SEAT_CAPABILITY_KEYBOARD) && !keyboard) {
        keyboard = wl_seat_get_keyboard(object);
        wl_keyboard_add_listener(keyboard, &keyboardListener, nullptr);
    }
    // A device that went (a mouse or keyboard unplugged, one asleep): its object hears nothing
    // from then on, also when a device comes again, which needs an object of its own.
    if (!(capabilities & WL_SEAT_CAPABILITY_POINTER) && pointer) {
        if (lockedPointer) {
            zwp_locked_pointer_v1_destroy(lockedPointer);
            lockedPointer = nullptr;
            locked = false;
        }
        if (relativePointer) {
            zwp_relative_pointer_v1_destroy(relativePointer);
            relativePointer = nullptr;
        }
        if (wl_pointer_get_version(pointer) >= WL_POINTER_RELEASE_SINCE_VERSION) {
            wl_pointer_release(pointer);
        } else {
            wl_pointer_destroy(pointer);
        }
        pointer = nullptr;
        pointerOver = false;
        leftDown = false;
        std::lock_guard<std::mutex> hold(desktopLock);
        FbwDesktopLetGo(&desktopPointer);
    }
    if (!(capabilities & WL_SEAT_CAPABILITY_KEYBOARD) && keyboard) {
        if (wl_keyboard_get_version(keyboard) >= WL_KEYBOARD_RELEASE_SINCE_VERSION) {
            wl_keyboard_release(keyboard);
        } else {
            wl_keyboard_destroy(keyboard);
        }
        keyboard = nullptr;
        std::lock_guard<std::mutex> hold(desktopLock);
        FbwDesktopKeysUp(&desktopKeys);
    }
}

void SeatName(void*, wl_seat*, const char*) {}

const wl_seat_listener seatListener = {SeatCapabilities, SeatName};

// The output: the desktop's screen is its size in the window's coordinates.

void OutputGeometry(void*, wl_output*, int32_t, int32_t, int32_t, int32_t, int32_t, const char*,
                    const char*, int32_t) {}

void OutputMode(void*, wl_output*, uint32_t flags, int32_t modeW, int32_t modeH, int32_t) {
    if (flags & WL_OUTPUT_MODE_CURRENT) {
        modeWidth = modeW;
        modeHeight = modeH;
    }
}

void OutputDone(void*, wl_output*) {
    const int32_t scale = outputScale > 0 ? outputScale : 1;
    std::lock_guard<std::mutex> hold(desktopLock);
    FbwDesktopScreen(&desktopPointer, modeWidth / scale, modeHeight / scale);
}

void OutputScale(void*, wl_output*, int32_t factor) {
    outputScale = factor;
}

// Bound at version 2: the name and description never come.
const wl_output_listener outputListener = {OutputGeometry, OutputMode, OutputDone,
                                           OutputScale,    nullptr,    nullptr};

void Global(void*, wl_registry* registry, uint32_t name, const char* interface, uint32_t version) {
    const auto bind = [&](const wl_interface* kind, uint32_t highest) {
        return wl_registry_bind(registry, name, kind, version < highest ? version : highest);
    };
    if (std::strcmp(interface, wl_compositor_interface.name) == 0 && version >= 4) {
        compositor = static_cast<wl_compositor*>(bind(&wl_compositor_interface, 4));
    } else if (std::strcmp(interface, wl_subcompositor_interface.name) == 0) {
        subcompositor = static_cast<wl_subcompositor*>(bind(&wl_subcompositor_interface, 1));
    } else if (std::strcmp(interface, wl_shm_interface.name) == 0) {
        shm = static_cast<wl_shm*>(bind(&wl_shm_interface, 1));
    } else if (std::strcmp(interface, wl_seat_interface.name) == 0 && !seat) {
        seat = static_cast<wl_seat*>(bind(&wl_seat_interface, 5));
        wl_seat_add_listener(seat, &seatListener, nullptr);
    } else if (std::strcmp(interface, wl_output_interface.name) == 0 && !output) {
        output = static_cast<wl_output*>(bind(&wl_output_interface, 2));
        wl_output_add_listener(output, &outputListener, nullptr);
    } else if (std::strcmp(interface, zwp_relative_pointer_manager_v1_interface.name) == 0) {
        relativeManager = static_cast<zwp_relative_pointer_manager_v1*>(
            bind(&zwp_relative_pointer_manager_v1_interface, 1));
    } else if (std::strcmp(interface, zwp_pointer_constraints_v1_interface.name) == 0) {
        constraints = static_cast<zwp_pointer_constraints_v1*>(
            bind(&zwp_pointer_constraints_v1_interface, 1));
    } else if (std::strcmp(interface, "xdg_wm_base") == 0) {
        offersShell = true; // libdecor binds it
    }
}

void GlobalRemove(void*, wl_registry*, uint32_t) {}

const wl_registry_listener registryListener = {Global, GlobalRemove};

// The window, through libdecor.

// Before start-up the reason FbwOpen gives; after it, the end of the process.
void DecorError(libdecor*, libdecor_error, const char* message) {
    if (window.load() == nullptr) {
        FbwRefuseOpen("the Wayland window cannot be made: %s", message);
        return;
    }
    std::fprintf(stderr, "%s: the Wayland window failed: %s\n", program_invocation_short_name,
                 message);
    std::exit(1);
}

libdecor_interface DecorInterface() {
    libdecor_interface listener = {};
    listener.error = DecorError;
    return listener;
}

libdecor_interface decorInterface = DecorInterface();

void FrameConfigure(libdecor_frame* configuredFrame, libdecor_configuration* configuration, void*) {
    // The window keeps its size whatever the compositor suggests, as on the other desktops.
    libdecor_state* state = libdecor_state_new(width, height);
    libdecor_frame_commit(configuredFrame, state, configuration);
    libdecor_state_free(state);
    if (!configured) {
        configured = true;
        // Painted once when shown, from the pixel memory as it is.
        FbwPoint arrow;
        {
            std::lock_guard<std::mutex> hold(desktopLock);
            arrow = {desktopPointer.x, desktopPointer.y};
        }
        std::lock_guard<std::mutex> hold(frameLock);
        if (pending < 0) {
            std::memcpy(bufferPixels[0], FbwPixels(),
                        static_cast<size_t>(width) * static_cast<size_t>(height) * 4u);
            pending = 0;
            pendingArrow = arrow;
        }
    } else {
        wl_surface_commit(surface);
    }
    CommitDue();
}

// Closing the window ends the process with status 0, whatever the caller's thread is doing.
void FrameClose(libdecor_frame*, void*) {
    FbwDispatchHook(Handle(), wmClose, 0, 0);
    std::exit(0);
}

void FrameCommit(libdecor_frame*, void*) {
    wl_surface_commit(surface);
}

void FrameDismissPopup(libdecor_frame*, const char*, void*) {}

libdecor_frame_interface FrameInterface() {
    libdecor_frame_interface listener = {};
    listener.configure = FrameConfigure;
    listener.close = FrameClose;
    listener.commit = FrameCommit;
    listener.dismiss_popup = FrameDismissPopup;
    return listener;
}

libdecor_frame_interface frameInterface = FrameInterface();

void MakeArrow() {
    if (!subcompositor) {
        return;
    }
    wl_buffer* buffer;
    uint32_t* pixels;
    if (!MakeShmBuffers(shm, fbwArrowSide, fbwArrowSide, WL_SHM_FORMAT_ARGB8888, 1, &buffer,
                        &pixels)) {
        return;
    }
    FbwDrawArrowImage(pixels, fbwArrowSide);
    arrowSurface = wl_compositor_create_surface(compositor);
    // The arrow takes no input: the window under it does.
    wl_region* none = wl_compositor_create_region(compositor);
    wl_surface_set_input_region(arrowSurface, none);
    wl_region_destroy(none);
    arrowSubsurface = wl_subcompositor_get_subsurface(subcompositor, arrowSurface, surface);
    wl_subsurface_place_above(arrowSubsurface, surface);
    wl_subsurface_set_desync(arrowSubsurface);
    wl_surface_attach(arrowSurface, buffer, 0, 0);
    wl_surface_damage_buffer(arrowSurface, 0, 0, fbwArrowSide, fbwArrowSide);
    wl_surface_commit(arrowSurface);
}

// Connects, makes the window and waits for its first configuration; on failure records why
// and reports false (the process then has no use for the connection, which goes with it).
bool MakeWindow() {
    const char* name = std::getenv("WAYLAND_DISPLAY");
    display = wl_display_connect(nullptr);
    if (!display) {
        FbwRefuseOpen("cannot connect to the Wayland compositor \"%s\": %s", name ? name : "",
                      std::strerror(errno));
        return false;
    }
    xkb = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registryListener, nullptr);
    if (wl_display_roundtrip(display) < 0) {
        FbwRefuseOpen("the Wayland compositor \"%s\" hung up", name);
        return false;
    }
    const char* missing = !compositor    ? "wl_compositor version 4"
                          : !shm         ? "wl_shm"
                          : !offersShell ? "xdg_wm_base (xdg-shell)"
                                         : nullptr;
    if (missing) {
        FbwRefuseOpen("the Wayland compositor \"%s\" offers no %s", name, missing);
        return false;
    }
    if (!MakeShmBuffers(shm, width, height, WL_SHM_FORMAT_XRGB8888, frameBuffers, buffers,
                        bufferPixels)) {
        FbwRefuseOpen("no shared memory for a %d x %d window: %s", static_cast<int>(width),
                      static_cast<int>(height), std::strerror(errno));
        return false;
    }
    for (wl_buffer* buffer : buffers) {
        wl_buffer_add_listener(buffer, &bufferListener, nullptr);
    }
    FbwColour* pixels = static_cast<FbwColour*>(
        std::calloc(static_cast<size_t>(width) * static_cast<size_t>(height), sizeof(FbwColour)));
    if (!pixels) {
        FbwRefuseOpen("no memory for a %d x %d framebuffer", static_cast<int>(width),
                      static_cast<int>(height));
        return false;
    }
    FbwAttachPixels(pixels, width, height);
    // The seat's and the output's first events.
    wl_display_roundtrip(display);

    surface = wl_compositor_create_surface(compositor);
    decor = libdecor_new(display, &decorInterface);
    if (!decor) {
        FbwRefuseOpen("libdecor cannot work with the Wayland compositor \"%s\"", name);
        return false;
    }
    frame = libdecor_decorate(decor, surface, &frameInterface, nullptr);
    libdecor_frame_set_title(frame, FbwBaseTitle());
    libdecor_frame_set_app_id(frame, "fbw");
    libdecor_frame_set_min_content_size(frame, width, height);
    libdecor_frame_set_max_content_size(frame, width, height);
    libdecor_frame_unset_capabilities(
        frame,
        static_cast<libdecor_capabilities>(LIBDECOR_ACTION_RESIZE | LIBDECOR_ACTION_FULLSCREEN));
    libdecor_frame_map(frame);
    MakeArrow();
    while (!configured && *FbwOpenFailure() == '\0') {
        if (wl_display_dispatch(display) < 0) {
            FbwRefuseOpen("the Wayland compositor \"%s\" hung up: %s", name,
                          std::strerror(wl_display_get_error(display)));
            return false;
        }
    }
    if (*FbwOpenFailure() != '\0') {
        return false;
    }
    // Shown once the compositor has the first frame.
    wl_display_roundtrip(display);
    return true;
}

void SignalStartup(int state) {
    std::lock_guard<std::mutex> hold(startupLock);
    startupState = state;
    startupEvent.notify_all();
}

// What the caller's thread asked for: a caption.
void TakeRequests() {
    uint64_t count;
    if (read(wakeFd, &count, sizeof count) < 0) {
        return;
    }
    std::unique_lock<std::mutex> hold(frameLock);
    if (titlesSet != titlesAsked) {
        libdecor_frame_set_title(frame, pendingTitle);
        titlesSet = titlesAsked;
        titleSet.notify_all();
    }
}

void FbwWindowThread(const FbwCreateParams* params) {
    width = params->width;
    height = params->height;
    windowThread = std::this_thread::get_id();
    if (!MakeWindow()) {
        SignalStartup(-1);
        return;
    }
    window.store(Handle());
    SignalStartup(1);
    pollfd watched[2] = {{wl_display_get_fd(display), POLLIN, 0}, {wakeFd, POLLIN, 0}};
    for (;;) {
        while (wl_display_prepare_read(display) != 0) {
            if (wl_display_dispatch_pending(display) < 0) {
                LostCompositor();
            }
        }
        // What is still unsent waits for the socket: poll for room then.
        const bool unsent = wl_display_flush(display) < 0 && errno == EAGAIN;
        watched[0].events = static_cast<short>(POLLIN | (unsent ? POLLOUT : 0));
        if (poll(watched, 2, -1) < 0) {
            wl_display_cancel_read(display);
            continue;
        }
        if (watched[0].revents & (POLLIN | POLLERR | POLLHUP)) {
            if (wl_display_read_events(display) < 0) {
                LostCompositor();
            }
        } else {
            wl_display_cancel_read(display);
        }
        if (wl_display_dispatch_pending(display) < 0) {
            LostCompositor();
        }
        if (watched[1].revents & POLLIN) {
            TakeRequests();
            CommitDue();
        }
    }
}

} // namespace

namespace OnWayland {

int FbwOpen(const char* title, int32_t w, int32_t h, int32_t clear) {
    FbwKeepOpenSettings(title, clear);
    if (!FbwMayOpen(started, w, h, largestSide)) {
        return 0;
    }
    started = true;
    wakeFd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (wakeFd < 0) {
        FbwRefuseOpen("cannot make the window thread's wake-up: %s", std::strerror(errno));
        return 0;
    }
    FbwCreateParams params = {w, h};
    startupState = 0;
    try {
        std::thread(FbwWindowThread, &params).detach();
    } catch (const std::system_error& error) {
        FbwRefuseOpen("cannot start the window thread: %s", error.what());
        startupState = -1;
    }
    std::unique_lock<std::mutex> hold(startupLock);
    startupEvent.wait(hold, [] { return startupState != 0; });
    return startupState > 0 ? 1 : 0;
}

void FbwPresent() {
    if (window.load() == nullptr) {
        return;
    }
    FbwPoint arrow;
    {
        std::lock_guard<std::mutex> hold(desktopLock);
        arrow = {desktopPointer.x, desktopPointer.y};
    }
    {
        std::unique_lock<std::mutex> hold(frameLock);
        // The frame waiting for the compositor is replaced; else any buffer it does not read.
        int target = pending;
        frameReleased.wait(hold, [&] {
            for (int i = 0; target < 0 && i < frameBuffers; ++i) {
                if (!busy[i]) {
                    target = i;
                }
            }
            return target >= 0;
        });
        std::memcpy(bufferPixels[target], FbwPixels(),
                    static_cast<size_t>(FbwWidth()) * static_cast<size_t>(FbwHeight()) * 4u);
        pending = target;
        pendingArrow = arrow;
    }
    Wake();
}

void FbwSetTitleSuffix(const char* suffix) {
    const char* caption = FbwComposeTitle(suffix);
    if (window.load() == nullptr) {
        return;
    }
    if (std::this_thread::get_id() == windowThread) {
        libdecor_frame_set_title(frame, caption); // from the hook
        return;
    }
    std::unique_lock<std::mutex> hold(frameLock);
    std::snprintf(pendingTitle, sizeof pendingTitle, "%s", caption);
    const unsigned asked = ++titlesAsked;
    Wake();
    // Changed on return, as on the other desktops.
    titleSet.wait(hold, [&] { return titlesSet - asked < 0x80000000u; });
}

void FbwGetCursor(FbwPoint* point) {
    if (window.load() == nullptr) {
        return;
    }
    std::lock_guard<std::mutex> hold(desktopLock);
    point->x = desktopPointer.x - windowLeft;
    point->y = desktopPointer.y - windowTop;
}

} // namespace OnWayland

int32_t FbwWaylandCursorSide() {
    return fbwArrowSide;
}

void FbwWaylandPlaceCursor(int32_t x, int32_t y) {
    std::lock_guard<std::mutex> hold(desktopLock);
    FbwDesktopPlace(&desktopPointer, x, y);
}

void FbwWaylandGetCursor(FbwPoint* point) {
    std::lock_guard<std::mutex> hold(desktopLock);
    point->x = desktopPointer.x;
    point->y = desktopPointer.y;
}

bool FbwWaylandKeyPressed(uint32_t virtualKey) {
    std::lock_guard<std::mutex> hold(desktopLock);
    return FbwDesktopKeyTaken(&desktopKeys, virtualKey);
}
