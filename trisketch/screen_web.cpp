// The screen in a web page: the page's canvas (Module.screen), on which the page draws its
// desktop. The drawing is made in a copy of the canvas's pixels with the very pixels the X
// server paints for the X11 port's requests (the same figures, cut to X's coordinate range the
// same way), and shown when the context is given back, as the X11 port's drawing reaches the
// screen then; the repaint is the page drawing its desktop again over the area.
#include "screen.h"

#include <emscripten.h>

#include <cstdio>

#include "screen_pixels.h"
#include "x11_coordinate_cut.h"

// The largest canvas drawn on: the screen the Linux build's tests draw on.
enum { maxWidth = 1280, maxHeight = 1024 };

// Canvas pixels are red, green, blue and alpha bytes: little-endian words 0xAABBGGRR.
const uint32_t penColour = 0xFF000000;
const uint32_t whiteBrush = 0xFFFFFFFF;

static uint32_t canvasPixels[maxWidth * maxHeight];
static ScreenPixels shown;
static uint32_t brushColour;
static int32_t currentX;
static int32_t currentY;

// Copies the canvas's pixels (its top-left width x height) into the memory; returns 0 when the
// page gave no canvas.
EM_JS(int, ScreenWebTake, (uint32_t * pixels, int maxWidth, int maxHeight), {
    var canvas = Module["screen"];
    if (!canvas || !canvas.getContext) {
        return 0;
    }
    var width = Math.min(canvas.width, maxWidth);
    var height = Math.min(canvas.height, maxHeight);
    var image = canvas.getContext("2d").getImageData(0, 0, width, height);
    HEAPU8.set(image.data, pixels);
    return width * 65536 + height;
});

EM_JS(void, ScreenWebShow, (const uint32_t* pixels, int width, int height), {
    var bytes = new Uint8ClampedArray(HEAPU8.subarray(pixels, pixels + width * height * 4));
    Module["screen"].getContext("2d").putImageData(new ImageData(bytes, width, height), 0, 0);
});

EM_JS(void, ScreenWebRepaint, (int left, int top, int right, int bottom), {
    if (Module["repaint"]) {
        Module["repaint"](left, top, right, bottom);
    }
});

int ScreenOpen() {
    const int size = ScreenWebTake(canvasPixels, maxWidth, maxHeight);
    if (!size) {
        fputs("trisketch: the page has no screen to draw on\n", stderr);
        return 0;
    }
    shown = ScreenPixels{canvasPixels, size / 65536, size % 65536};
    brushColour = whiteBrush;
    currentX = 0;
    currentY = 0;
    return 1;
}

void ScreenSelectWhiteBrush() {
    brushColour = whiteBrush;
}

void ScreenRectangle(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    if (!shown.pixels) {
        return;
    }
    CutBox boxes[5];
    const int n = PlanRectangle(left, top, right, bottom, boxes);
    for (int k = 0; k < n; ++k) {
        PaintBox(&shown, boxes[k].x, boxes[k].y, boxes[k].width, boxes[k].height,
                 boxes[k].pen ? penColour : brushColour);
    }
}

void ScreenMoveTo(int32_t x, int32_t y) {
    currentX = x;
    currentY = y;
}

void ScreenLineTo(int32_t x, int32_t y) {
    CutLine line;
    if (shown.pixels && CutLineToRange(currentX, currentY, x, y, &line)) {
        PaintThinLine(&shown, line.x0, line.y0, line.x1, line.y1, penColour);
    }
    currentX = x;
    currentY = y;
}

void ScreenRelease() {
    if (!shown.pixels) {
        return;
    }
    ScreenWebShow(shown.pixels, shown.width, shown.height);
    shown.pixels = nullptr;
}

void ScreenRepaint(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    ScreenWebRepaint(left, top, right, bottom);
}
