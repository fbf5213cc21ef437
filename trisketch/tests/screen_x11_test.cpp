// The X11 screen port alone on the build's private display: a line it draws leaves out its end
// pixel (the port's GC, CapNotLast), which the outlines' goldens cannot show: in an outline each
// end is the next side's start.
// GoogleTest first: Xlib's None macro would clash with a GoogleTest name.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "screen.h"
#include "x11_private_display.h"

namespace {

struct Line {
    int32_t x0, y0, x1, y1;
};

TEST(ScreenX11, ALineLeavesOutItsEndPixel) {
    Display* display = PrivateDisplay(); // and DISPLAY for the port
    ASSERT_NE(nullptr, display) << "no display for the test";
    const Line lines[] = {{10, 10, 20, 10}, {30, 5, 30, 15}, {40, 40, 34, 34}, {5, 40, 20, 30}};
    ASSERT_EQ(1, ScreenOpen());
    ScreenSelectWhiteBrush();
    ScreenRectangle(0, 0, 64, 48);
    for (const Line& line : lines) {
        ScreenMoveTo(line.x0, line.y0);
        ScreenLineTo(line.x1, line.y1);
    }
    ScreenRelease();
    const int screen = DefaultScreen(display);
    XImage* image =
        XGetImage(display, RootWindow(display, screen), 0, 0, 64, 48, AllPlanes, ZPixmap);
    ASSERT_NE(nullptr, image);
    const unsigned long black = BlackPixel(display, screen);
    for (const Line& line : lines) {
        SCOPED_TRACE(testing::Message() << "line (" << line.x0 << ", " << line.y0 << ") to ("
                                        << line.x1 << ", " << line.y1 << ")");
        EXPECT_EQ(black, XGetPixel(image, line.x0, line.y0)) << "the start";
        EXPECT_NE(black, XGetPixel(image, line.x1, line.y1)) << "the end";
    }
    XDestroyImage(image);
}

} // namespace
