// The window side in a web page. The window is a frame of page elements on the page's desktop
// (web/desktop.js): a title bar with the caption and a close button, above a canvas exactly as
// large as the framebuffer. A page has one thread: the window's events run while the caller
// pauses, never during a frame, so a present never meets a repaint and the canvas keeps what
// the last present put there.
#include <emscripten.h>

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

// Builds the window on the desktop; 0 when the page gave no screen. A click on the close
// button ends the program with status 0; the canvas's pointer and keys go to the hook.
EM_JS(int, FbwWebCreate, (const char* caption, int left, int top, int width, int height), {
    var screen = desktopStart();
    if (!screen) {
        return 0;
    }
    var frame = document.createElement("div");
    frame.className = "fbw-window";
    frame.style.left = left + "px";
    frame.style.top = top + "px";
    var bar = document.createElement("div");
    bar.className = "fbw-title";
    var text = document.createElement("span");
    text.className = "fbw-caption";
    text.textContent = UTF8ToString(caption);
    var close = document.createElement("button");
    close.className = "fbw-close";
    close.title = "Close";
    close.textContent = "\u00d7";
    bar.append(text, close);
    var canvas = document.createElement("canvas");
    canvas.id = "framebuffer";
    canvas.width = width;
    canvas.height = height;
    canvas.tabIndex = 0;
    frame.append(bar, canvas);
    screen.insertBefore(frame, screen.firstChild);
    var context = canvas.getContext("2d");
    var image = context.createImageData(width, height);
    Module["fbwWindow"] = {
        frame : frame,
        caption : text,
        canvas : canvas,
        context : context,
        image : image,
        words : new Uint32Array(image.data.buffer),
        presents : 0
    };
    // A JavaScript exception ends the run of the program: ExitStatus is how exit says so.
    function deliver(call) {
        try {
            call();
        } catch (e) {
            if (!(e instanceof ExitStatus)) {
                throw e;
            }
        }
    }
    close.addEventListener(
        "click", function() { deliver(function() { _FbwWebClosed(); }); });
    function client(event) {
        var box = canvas.getBoundingClientRect();
        var x = Math.round(event.clientX - box.left) & 0xFFFF;
        var y = Math.round(event.clientY - box.top) & 0xFFFF;
        return y << 16 | x;
    }
    // The page's events by their number in webMessages.
    var pointer = [ "mousemove", "mousedown", "mouseup" ];
    pointer.forEach(function(type, kind) {
        canvas.addEventListener(
            type,
            function(event) { deliver(function() { _FbwWebMessage(kind, 0, client(event)); }); });
    });
    canvas.addEventListener(
        "keydown",
        function(event) { deliver(function() { _FbwWebMessage(3, event.keyCode, 1); }); });
    canvas.addEventListener(
        "keyup", function(event) { deliver(function() { _FbwWebMessage(4, event.keyCode, 1); }); });
    return 1;
});

// Shows the framebuffer's colour words as the canvas's opaque RGBA pixels.
EM_JS(void, FbwWebPaint, (const FbwColour* pixels, int count), {
    var shown = Module["fbwWindow"];
    var words = shown.words;
    var first = pixels >> 2;
    for (var i = 0; i < count; ++i) {
        var colour = HEAPU32[first + i];
        words[i] = 0xFF000000 | (colour & 0xFF) << 16 | colour & 0xFF00 | colour >> 16 & 0xFF;
    }
    shown.context.putImageData(shown.image, 0, 0);
});

// Tells the page that a frame is shown, its number and the cursor it used: the window's
// "fbwpresent" event.
EM_JS(void, FbwWebAnnounce, (int cursorX, int cursorY), {
    var shown = Module["fbwWindow"];
    shown.presents += 1;
    shown.frame.dispatchEvent(new CustomEvent(
        "fbwpresent",
        {bubbles : true, detail : {frame : shown.presents, cursor : {x : cursorX, y : cursorY}}}));
});

EM_JS(void, FbwWebSetCaption, (const char* caption),
      { Module["fbwWindow"].caption.textContent = UTF8ToString(caption); });

// The desktop's pointer in the canvas's coordinates.
EM_JS(int, FbwWebCursorX, (), {
    var box = Module["fbwWindow"].canvas.getBoundingClientRect();
    return desktop.x - Math.round(box.left - desktop.screen.getBoundingClientRect().left);
});
EM_JS(int, FbwWebCursorY, (), {
    var box = Module["fbwWindow"].canvas.getBoundingClientRect();
    return desktop.y - Math.round(box.top - desktop.screen.getBoundingClientRect().top);
});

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
    FbwColour* pixels = static_cast<FbwColour*>(
        std::calloc(static_cast<size_t>(width) * static_cast<size_t>(height), sizeof(FbwColour)));
    if (pixels == nullptr) {
        FbwRefuseOpen("no memory for a %d x %d framebuffer", static_cast<int>(width),
                      static_cast<int>(height));
        return 0;
    }
    if (!FbwWebCreate(FbwBaseTitle(), windowLeft, windowTop, width, height)) {
        FbwRefuseOpen("the page has no screen to put the window on");
        std::free(pixels);
        return 0;
    }
    FbwAttachPixels(pixels, width, height);
    window = &handle;
    // Painted once when shown, as a new window is; a present is the program's frame.
    FbwWebPaint(pixels, width * height);
    return 1;
}

void FbwPresent() {
    if (window == nullptr) {
        return;
    }
    FbwWebPaint(FbwPixels(), FbwWidth() * FbwHeight());
    FbwWebAnnounce(reportedCursor.x, reportedCursor.y);
}

void FbwSetTitleSuffix(const char* suffix) {
    const char* caption = FbwComposeTitle(suffix);
    if (window == nullptr) {
        return;
    }
    FbwWebSetCaption(caption);
}

void FbwGetCursor(FbwPoint* point) {
    if (window == nullptr) {
        return;
    }
    point->x = FbwWebCursorX();
    point->y = FbwWebCursorY();
    reportedCursor = *point;
}
