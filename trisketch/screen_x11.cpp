// The screen on X11: the root window drawn with a GC that includes inferior windows, so the
// drawing lies over the windows shown as it would on the screen's own device context; the
// repaint by a window mapped over the area and taken away. Figures reach X cut to its 16-bit
// coordinates (x11_coordinate_cut.h).
#include "screen_sides.h"

#include <X11/Xlib.h>

#include <cstdio>

#include "x11_coordinate_cut.h"

static Display* display;
static Window root;
static GC gc;
static unsigned long penPixel;
static unsigned long brushPixel;
static int32_t currentX;
static int32_t currentY;

namespace OnX11 {

int ScreenOpen() {
    display = XOpenDisplay(NULL);
    if (!display) {
        const char* name = XDisplayName(NULL);
        if (*name) {
            ScreenRefuse("cannot open the X display \"%s\"", name);
        } else {
            ScreenRefuse("cannot open the X display: DISPLAY is not set");
        }
        return 0;
    }
    int screen = DefaultScreen(display);
    root = RootWindow(display, screen);
    penPixel = BlackPixel(display, screen);
    brushPixel = WhitePixel(display, screen);
    XGCValues values;
    values.subwindow_mode = IncludeInferiors;
    values.foreground = penPixel;
    values.line_width = 0;
    // A thin line without its last pixel: the end point belongs to the next line.
    values.cap_style = CapNotLast;
    gc = XCreateGC(display, root, GCSubwindowMode | GCForeground | GCLineWidth | GCCapStyle,
                   &values);
    currentX = 0;
    currentY = 0;
    return 1;
}

void ScreenSelectWhiteBrush() {
    if (display) {
        brushPixel = WhitePixel(display, DefaultScreen(display));
    }
}

void ScreenRectangle(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    if (!display) {
        return;
    }
    CutBox boxes[5];
    const int n = PlanRectangle(left, top, right, bottom, boxes);
    for (int k = 0; k < n; ++k) {
        XSetForeground(display, gc, boxes[k].pen ? penPixel : brushPixel);
        XFillRectangle(display, root, gc, boxes[k].x, boxes[k].y, boxes[k].width, boxes[k].height);
    }
    XSetForeground(display, gc, penPixel);
}

void ScreenMoveTo(int32_t x, int32_t y) {
    currentX = x;
    currentY = y;
}

void ScreenLineTo(int32_t x, int32_t y) {
    CutLine line;
    if (display && CutLineToRange(currentX, currentY, x, y, &line)) {
        XDrawLine(display, root, gc, line.x0, line.y0, line.x1, line.y1);
    }
    currentX = x;
    currentY = y;
}

void ScreenRelease() {
    if (!display) {
        return;
    }
    XFreeGC(display, gc);
    gc = NULL;
    // The drawing reaches the screen now, before the wait.
    XSync(display, False);
}

void ScreenRepaint(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    if (!display) {
        return;
    }
    // A window without a background of its own, mapped over the area and taken away again:
    // the server then has every window under it, the root included, redraw that part.
    XSetWindowAttributes attributes;
    attributes.override_redirect = True;
    attributes.background_pixmap = None;
    attributes.backing_store = NotUseful;
    attributes.save_under = False;
    const int32_t width = right - left;
    const int32_t height = bottom - top;
    if (width > 0 && height > 0) {
        Window cover = XCreateWindow(
            display, root, left, top, (unsigned)width, (unsigned)height, 0, CopyFromParent,
            InputOutput, CopyFromParent,
            CWOverrideRedirect | CWBackPixmap | CWBackingStore | CWSaveUnder, &attributes);
        XMapRaised(display, cover);
        XUnmapWindow(display, cover);
        XDestroyWindow(display, cover);
    }
    XCloseDisplay(display);
    display = NULL;
}

} // namespace OnX11
