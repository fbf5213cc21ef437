// The window side with no display: the pixel memory is a plain buffer, a present copies it to
// what the window "shows", and the cursor and the close are the test's to give. It keeps the
// contract as the other window sides do, so a program runs on it unchanged.
#include <cstdio>
#include <cstdlib>
#include <new>
#include <vector>

#include "fbw/fbw_null.h"
#include "fbw_window.h"

namespace {

// The largest framebuffer the null side makes: as on X11, sizes fit 16 bits.
const int32_t largestSide = 32767;

std::vector<FbwColour> memory; // the framebuffer the program writes
std::vector<FbwColour> shown;  // the window's picture: the last present's copy
FbwHandle window;              // null until FbwOpen made the window
int presents;
char caption[10000];
FbwPoint cursor;
void (*watcher)(const char* call);

void Tell(const char* call) {
    if (watcher != nullptr) {
        watcher(call);
    }
}

void SetCaption(const char* text) {
    std::snprintf(caption, sizeof caption, "%s", text);
}

} // namespace

int FbwOpen(const char* title, int32_t width, int32_t height, int32_t clear) {
    if (watcher != nullptr) {
        char call[200];
        std::snprintf(call, sizeof call, "FbwOpen %s %d %d %d", title != nullptr ? title : "",
                      static_cast<int>(width), static_cast<int>(height), static_cast<int>(clear));
        Tell(call);
    }
    FbwKeepOpenSettings(title, clear);
    if (!FbwMayOpen(window != nullptr, width, height, largestSide)) {
        return 0;
    }
    const size_t words = static_cast<size_t>(width) * static_cast<size_t>(height);
    try {
        memory.assign(words, 0);
        shown.assign(words, 0);
    } catch (const std::bad_alloc&) {
        memory.clear();
        shown.clear();
        // No memory for the framebuffer: no window, as on the other sides.
        FbwRefuseOpen("no memory for a %d x %d framebuffer", static_cast<int>(width),
                      static_cast<int>(height));
        return 0;
    }
    FbwAttachPixels(memory.data(), width, height);
    SetCaption(FbwBaseTitle());
    presents = 0;
    window = reinterpret_cast<FbwHandle>(memory.data());
    return 1;
}

void FbwPresent() {
    Tell("FbwPresent");
    if (window == nullptr) {
        return;
    }
    shown = memory;
    ++presents;
}

void FbwSetTitleSuffix(const char* suffix) {
    if (watcher != nullptr) {
        char call[200];
        std::snprintf(call, sizeof call, "FbwSetTitleSuffix %s", suffix != nullptr ? suffix : "");
        Tell(call);
    }
    const char* composed = FbwComposeTitle(suffix);
    if (window != nullptr) {
        SetCaption(composed);
    }
}

void FbwGetCursor(FbwPoint* point) {
    Tell("FbwGetCursor");
    point->x = cursor.x;
    point->y = cursor.y;
}

int FbwNullPresents() {
    return presents;
}

const char* FbwNullCaption() {
    return caption;
}

const FbwColour* FbwNullPixels() {
    return window != nullptr ? shown.data() : nullptr;
}

int32_t FbwNullWidth() {
    return window != nullptr ? FbwWidth() : 0;
}

int32_t FbwNullHeight() {
    return window != nullptr ? FbwHeight() : 0;
}

void FbwNullSetCursor(int32_t x, int32_t y) {
    cursor.x = x;
    cursor.y = y;
}

void FbwNullWatch(void (*watch)(const char* call)) {
    watcher = watch;
}

void FbwNullClose() {
    std::exit(0);
}

void FbwNullReset() {
    FbwDetachPixels();
    window = nullptr;
    memory.clear();
    shown.clear();
    presents = 0;
    caption[0] = '\0';
    cursor.x = 0;
    cursor.y = 0;
    watcher = nullptr;
}
