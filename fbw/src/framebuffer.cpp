// The framebuffer core: pixel memory, clear, put pixel, captions and the hook. It needs no
// platform; the window side installs its pixel memory through FbwAttachPixels.
#include <atomic>
#include <cstdarg>
#include <cstddef>
#include <cstdio>
#include <cstring>

#include "fbw_window.h"

// The library's state, one set per process, zero until a window side installs its memory.
static int32_t fbWidth = 0;
static int32_t fbHeight = 0;
static FbwColour* pixels = nullptr;                      // top-left pixel, row stride fbWidth
static std::atomic<FbwMessageHook> messageHook{nullptr}; // one pointer-sized store from the caller
static uint8_t clearByte = 0;
static char baseTitle[100] = {};       // at most 99 characters; longer titles are cut
static char composedTitle[10000] = {}; // at most 9,999 characters; longer captions are cut
// Why the last FbwOpen refused; written by the window side before FbwOpen returns, on whichever
// thread found the cause, and read by the caller after it returned.
static char openFailure[300] = {};

// Copies at most capacity - 1 characters of text to destination[at...] and terminates it;
// returns the index of the terminating NUL. Texts that do not fit are cut, never overrun.
static size_t CopyCut(char* destination, size_t capacity, size_t at, const char* text) {
    if (text != nullptr) {
        while (at + 1 < capacity && *text != '\0') {
            destination[at++] = *text++;
        }
    }
    destination[at] = '\0';
    return at;
}

void FbwAttachPixels(FbwColour* memory, int32_t width, int32_t height) {
    if (memory == nullptr || width <= 0 || height <= 0) {
        FbwDetachPixels();
        return;
    }
    pixels = memory;
    fbWidth = width;
    fbHeight = height;
}

void FbwDetachPixels() {
    pixels = nullptr;
    fbWidth = 0;
    fbHeight = 0;
}

void FbwClear() {
    if (pixels == nullptr || fbWidth <= 0 || fbHeight <= 0) {
        return;
    }
    std::memset(pixels, clearByte,
                static_cast<size_t>(fbWidth) * static_cast<size_t>(fbHeight) * sizeof(FbwColour));
}

void FbwPutPixel(int32_t x, int32_t y, FbwColour colour) {
    if (x < 0 || y < 0 || x >= fbWidth || y >= fbHeight || pixels == nullptr) {
        return;
    }
    pixels[static_cast<size_t>(y) * static_cast<size_t>(fbWidth) + static_cast<size_t>(x)] = colour;
}

void FbwSetMessageHook(FbwMessageHook hook) {
    messageHook.store(hook);
}

void FbwKeepOpenSettings(const char* title, int32_t clear) {
    clearByte = static_cast<uint8_t>(static_cast<uint32_t>(clear) & 0xFFu);
    CopyCut(baseTitle, sizeof baseTitle, 0, title);
    openFailure[0] = '\0';
}

void FbwRefuseOpen(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(openFailure, sizeof openFailure, format, arguments);
    va_end(arguments);
}

size_t FbwTrimReason(char* text, size_t length) {
    while (length > 0 && (text[length - 1] == '\r' || text[length - 1] == '\n' ||
                          text[length - 1] == ' ' || text[length - 1] == '.')) {
        text[--length] = '\0';
    }
    return length;
}

const char* FbwOpenFailure() {
    return openFailure;
}

const char* FbwComposeTitle(const char* suffix) {
    size_t at = CopyCut(composedTitle, sizeof composedTitle, 0, baseTitle);
    at = CopyCut(composedTitle, sizeof composedTitle, at, " ");
    CopyCut(composedTitle, sizeof composedTitle, at, suffix);
    return composedTitle;
}

bool FbwMayOpen(bool open, int32_t width, int32_t height, int32_t largestSide) {
    if (open) {
        FbwRefuseOpen("a window is already open");
        return false;
    }
    if (width <= 0 || height <= 0 || width > largestSide || height > largestSide) {
        FbwRefuseOpen("no window can be %d x %d pixels", static_cast<int>(width),
                      static_cast<int>(height));
        return false;
    }
    return true;
}

const char* FbwBaseTitle() {
    return baseTitle;
}

void FbwDispatchHook(FbwHandle window, FbwMessage message, FbwWParam wParam, FbwLParam lParam) {
    FbwMessageHook hook = messageHook.load();
    if (hook != nullptr) {
        hook(window, message, wParam, lParam);
    }
}

FbwColour* FbwPixels() {
    return pixels;
}

int32_t FbwWidth() {
    return fbWidth;
}

int32_t FbwHeight() {
    return fbHeight;
}
