// A keyboard for a headless compositor, which has no input devices of its own: a virtual
// keyboard with the "us" layout, held for as long as this runs, so that every program started
// on the compositor takes a keyboard when it starts. Keys typed with wtype then reach it at once;
// a keyboard that came only with the keys would reach a program after the first of them.
//
// It reads what the compositor sends it (its seat's changes) all along: a client that does not
// is cut off once the compositor's buffer for it is full, and its keyboard goes with it.
// "ready" on standard output once the seat has the keyboard; ends with SIGTERM or when the
// compositor hangs up.
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "virtual-keyboard-unstable-v1-client-protocol.h"

namespace {

wl_seat* seat;
zwp_virtual_keyboard_manager_v1* manager;

void Global(void*, wl_registry* registry, uint32_t name, const char* interface, uint32_t) {
    if (std::strcmp(interface, wl_seat_interface.name) == 0 && !seat) {
        seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
    } else if (std::strcmp(interface, zwp_virtual_keyboard_manager_v1_interface.name) == 0) {
        manager = static_cast<zwp_virtual_keyboard_manager_v1*>(
            wl_registry_bind(registry, name, &zwp_virtual_keyboard_manager_v1_interface, 1));
    }
}
void GlobalRemove(void*, wl_registry*, uint32_t) {}
const wl_registry_listener registryListener = {Global, GlobalRemove};

// The keymap's text in a file the compositor can map (its size counts the closing zero), or -1.
int KeymapFile(uint32_t* size) {
    xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    const xkb_rule_names names = {"evdev", "pc105", "us", "", ""};
    xkb_keymap* keymap =
        context ? xkb_keymap_new_from_names(context, &names, XKB_KEYMAP_COMPILE_NO_FLAGS) : nullptr;
    char* text = keymap ? xkb_keymap_get_as_string(keymap, XKB_KEYMAP_FORMAT_TEXT_V1) : nullptr;
    int fd = -1;
    if (text) {
        const size_t length = std::strlen(text) + 1;
        fd = memfd_create("keymap", MFD_CLOEXEC);
        if (fd >= 0 && write(fd, text, length) != static_cast<ssize_t>(length)) {
            close(fd);
            fd = -1;
        }
        *size = static_cast<uint32_t>(length);
    }
    std::free(text);
    xkb_keymap_unref(keymap);
    xkb_context_unref(context);
    return fd;
}

} // namespace

int main() {
    wl_display* display = wl_display_connect(nullptr);
    if (!display) {
        std::fprintf(stderr, "virtual_keyboard: no Wayland compositor to connect to\n");
        return 1;
    }
    wl_registry_add_listener(wl_display_get_registry(display), &registryListener, nullptr);
    wl_display_roundtrip(display);
    if (!seat || !manager) {
        std::fprintf(stderr, "virtual_keyboard: the compositor offers no virtual keyboard\n");
        return 1;
    }
    uint32_t size = 0;
    const int keymap = KeymapFile(&size);
    if (keymap < 0) {
        std::fprintf(stderr, "virtual_keyboard: no keymap for the \"us\" layout\n");
        return 1;
    }
    zwp_virtual_keyboard_v1* keyboard =
        zwp_virtual_keyboard_manager_v1_create_virtual_keyboard(manager, seat);
    zwp_virtual_keyboard_v1_keymap(keyboard, WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1, keymap, size);
    close(keymap);
    if (wl_display_roundtrip(display) < 0) {
        std::fprintf(stderr, "virtual_keyboard: the compositor hung up\n");
        return 1;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    while (wl_display_dispatch(display) >= 0) {
    }
    std::fprintf(stderr, "virtual_keyboard: the compositor hung up\n");
    return 1;
}
