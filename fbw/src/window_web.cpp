// The window side in a web page. The window is a frame of page elements on the page's desktop
// (web/desktop.js), built by window_web.js: a title bar with the caption and a close button,
// above a canvas exactly as large as the framebuffer. A page has one thread: the window's events
// run while the caller pauses, never during a frame, so a present never meets a repaint and the
// canvas keeps what the last present put there.
#include <emscripten.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "fbw_window.h"

namespace {

// Where the window's frame goes on the screen.
const int32_t windowLeft = 10;
const int32_t windowTop = 10;
// The canvas's most pixels per side.
const int32_t largestSide = 8192;

int handle;              // what the hook is handed as the window
FbwHandle window;        // &handle once the window is open, null before
FbwPoint reportedCursor; // the cursor FbwGetCursor last answered, shown with each frame

// What the canvas's pointer and key events are to the hook, by the number the page gives them;
// the keys' wParam is the page's key code, the virtual-key code of the Win32 messages.
const FbwMessage webMessages[] = {wmMouseMove, wmLButtonDown, wmLButtonUp, wmKeyDown, wmKeyUp};

} // namespace

extern "C" {
// The page's side of the window (window_web.js).
int fbw_web_create(const char* caption, int left, int top, int width, int height);
void fbw_web_paint(const uint32_t* pixels, int width, int height);
void fbw_web_announce(int cursorX, int cursorY);
void fbw_web_set_caption(const char* caption);
int fbw_web_cursor_x();
int fbw_web_cursor_y();
}

namespace {

// The framebuffer's colour words as the canvas's opaque pixels: red, green, blue and alpha
// bytes, a little-endian word 0xAABBGGRR each, shown from here.
uint32_t* canvasPixels;

void Paint() {
    const FbwColour* from = FbwPixels();
    const size_t count = static_cast<size_t>(FbwWidth()) * static_cast<size_t>(FbwHeight());
    for (size_t i = 0; i < count; ++i) {
        const uint32_t colour = from[i];
        canvasPixels[i] =
            0xFF000000u | (colour & 0xFFu) << 16 | (colour & 0xFF00u) | (colour >> 16 & 0xFFu);
    }
    fbw_web_paint(canvasPixels, FbwWidth(), FbwHeight());
}

} // namespace

extern "C" {

// The close button: as closing the window on a desktop, the program ends with status 0
// whatever its loop is doing (here: waiting in a pause).
EMSCRIPTEN_KEEPALIVE void FbwWebClosed() {
    FbwDispatchHook(window, wmClose, 0, 0);
    emscripten_force_exit(0);
}

EMSCRIPTEN_KEEPALIVE void FbwWebMessage(uint32_t kind, uint32_t wParam, int32_t lParam) {
    if (kind < sizeof webMessages / sizeof webMessages[0]) {
        FbwDispatchHook(window, webMessages[kind], wParam, lParam);
    }
}

} // extern "C"

int FbwOpen(const char* title, int32_t width, int32_t height, int32_t clear) {
    FbwKeepOpenSettings(title, clear);
    if (!FbwMayOpen(window != nullptr, width, height, largestSide)) {
        return 0;
    }
    // Zero, black, as a new window's pixel memory is everywhere; it lives as long as the page.
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    FbwColour* pixels = static_cast<FbwColour*>(std::calloc(count, sizeof(FbwColour)));
    canvasPixels = static_cast<uint32_t*>(std::malloc(count * sizeof(uint32_t)));
    if (pixels == nullptr || canvasPixels == nullptr) {
        std::free(pixels);
        std::free(canvasPixels);
        canvasPixels = nullptr;
        FbwRefuseOpen("no memory for a %d x %d framebuffer", static_cast<int>(width),
                      static_cast<int>(height));
        return 0;
    }
    if (!fbw_web_create(FbwBaseTitle(), windowLeft, windowTop, width, height)) {
        FbwRefuseOpen("the page has no screen to put the window on");
        std::free(pixels);
        std::free(canvasPixels);
        canvasPixels = nullptr;
        return 0;
    }
    FbwAttachPixels(pixels, width, height);
    window = &handle;
    // Painted once when shown, as a new window is; a present is the program's frame.
    Paint();
    return 1;
}

void FbwPresent() {
    if (window == nullptr) {
        return;
    }
    Paint();
    fbw_web_announce(reportedCursor.x, reportedCursor.y);
}

void FbwSetTitleSuffix(const char* suffix) {
    const char* caption = FbwComposeTitle(suffix);
    if (window == nullptr) {
        return;
    }
    fbw_web_set_caption(caption);
}

void FbwGetCursor(FbwPoint* point) {
    if (window == nullptr) {
        return;
    }
    point->x = fbw_web_cursor_x();
    point->y = fbw_web_cursor_y();
    reportedCursor = *point;
}
