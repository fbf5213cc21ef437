// The thin lines and boxes of screen_pixels.h against the X server's own: each line is drawn by
// the private Xvfb with the GC the X11 screen port uses (width 0, CapNotLast) on a pixmap of
// the screen's depth, read back, and compared pixel for pixel with what PaintThinLine paints.
// Every direction up to 12 pixels out (all octants, the diagonals, the exact ties), random
// short lines that leave a small pixmap on one or both sides, and long lines from far outside
// it, which the server clips before it draws; and filled boxes (XFillRectangle) in and across
// the pixmap's edges against PaintBox.
// GoogleTest first: Xlib's None macro would clash with a GoogleTest name.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <random>
#include <string>
#include <vector>

#include "screen_pixels.h"
#include "x11_private_display.h"

namespace {

const uint32_t white = 0xFFFFFF;
const uint32_t black = 0x000000;

// A pixmap of the given size drawn on by the server as the screen port draws on the root.
class ServerPixels {
  public:
    ServerPixels(int32_t width, int32_t height) : width(width), height(height) {
        Display* display = PrivateDisplay();
        const int screen = DefaultScreen(display);
        pixmap = XCreatePixmap(display, RootWindow(display, screen), unsigned(width),
                               unsigned(height), unsigned(DefaultDepth(display, screen)));
        XGCValues values;
        values.foreground = BlackPixel(display, screen);
        values.line_width = 0;
        values.cap_style = CapNotLast;
        gc = XCreateGC(display, pixmap, GCForeground | GCLineWidth | GCCapStyle, &values);
        blackPixel = BlackPixel(display, screen);
        whitePixel = WhitePixel(display, screen);
    }
    ~ServerPixels() {
        XFreeGC(PrivateDisplay(), gc);
        XFreePixmap(PrivateDisplay(), pixmap);
    }

    // The pixmap after the line on white: black and white words as screen_pixels paints them.
    std::vector<uint32_t> Line(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
        Display* display = PrivateDisplay();
        XSetForeground(display, gc, whitePixel);
        XFillRectangle(display, pixmap, gc, 0, 0, unsigned(width), unsigned(height));
        XSetForeground(display, gc, blackPixel);
        XDrawLine(display, pixmap, gc, x0, y0, x1, y1);
        return Read();
    }

    // The pixmap after the filled box on white.
    std::vector<uint32_t> Box(int32_t x, int32_t y, int32_t boxWidth, int32_t boxHeight) {
        Display* display = PrivateDisplay();
        XSetForeground(display, gc, whitePixel);
        XFillRectangle(display, pixmap, gc, 0, 0, unsigned(width), unsigned(height));
        XSetForeground(display, gc, blackPixel);
        XFillRectangle(display, pixmap, gc, x, y, unsigned(boxWidth), unsigned(boxHeight));
        return Read();
    }

    std::vector<uint32_t> Read() {
        Display* display = PrivateDisplay();
        XImage* image =
            XGetImage(display, pixmap, 0, 0, unsigned(width), unsigned(height), AllPlanes, ZPixmap);
        std::vector<uint32_t> pixels(size_t(width) * size_t(height));
        for (int32_t y = 0; y < height; ++y) {
            for (int32_t x = 0; x < width; ++x) {
                pixels[size_t(y) * size_t(width) + size_t(x)] =
                    XGetPixel(image, x, y) == blackPixel ? black : white;
            }
        }
        XDestroyImage(image);
        return pixels;
    }

    const int32_t width;
    const int32_t height;

  private:
    Pixmap pixmap;
    GC gc;
    unsigned long blackPixel;
    unsigned long whitePixel;
};

std::vector<uint32_t> OurLine(int32_t width, int32_t height, int32_t x0, int32_t y0, int32_t x1,
                              int32_t y1) {
    std::vector<uint32_t> pixels(size_t(width) * size_t(height), white);
    ScreenPixels screen = {pixels.data(), width, height};
    PaintThinLine(&screen, x0, y0, x1, y1, black);
    return pixels;
}

// The first pixel where the two differ, as text; empty when they agree.
std::string FirstDifference(const ServerPixels& server, const std::vector<uint32_t>& expected,
                            const std::vector<uint32_t>& observed) {
    for (size_t i = 0; i < expected.size(); ++i) {
        if (expected[i] != observed[i]) {
            return "pixel (" + std::to_string(i % size_t(server.width)) + ", " +
                   std::to_string(i / size_t(server.width)) + "): the server " +
                   (expected[i] == black ? "paints" : "leaves") + " it";
        }
    }
    return "";
}

struct Line {
    int32_t x0, y0, x1, y1;
};

std::vector<uint32_t> OurBox(int32_t width, int32_t height, int32_t x, int32_t y, int32_t boxWidth,
                             int32_t boxHeight) {
    std::vector<uint32_t> pixels(size_t(width) * size_t(height), white);
    ScreenPixels screen = {pixels.data(), width, height};
    PaintBox(&screen, x, y, boxWidth, boxHeight, black);
    return pixels;
}

void ExpectSamePixels(ServerPixels* server, const std::vector<Line>& lines) {
    int mismatches = 0;
    for (const Line& line : lines) {
        const std::string difference = FirstDifference(
            *server, server->Line(line.x0, line.y0, line.x1, line.y1),
            OurLine(server->width, server->height, line.x0, line.y0, line.x1, line.y1));
        if (!difference.empty() && ++mismatches <= 10) {
            ADD_FAILURE() << "line (" << line.x0 << ", " << line.y0 << ") to (" << line.x1 << ", "
                          << line.y1 << "): " << difference;
        }
    }
    EXPECT_EQ(0, mismatches) << "of " << lines.size() << " lines";
}

class ScreenPixelsX11 : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_NE(nullptr, PrivateDisplay()) << "no display for the test"; }
};

TEST_F(ScreenPixelsX11, EveryDirectionUpToTwelvePixels) {
    ServerPixels server(32, 32);
    std::vector<Line> lines;
    for (int32_t dy = -12; dy <= 12; ++dy) {
        for (int32_t dx = -12; dx <= 12; ++dx) {
            lines.push_back(Line{15, 16, 15 + dx, 16 + dy});
        }
    }
    ExpectSamePixels(&server, lines);
}

TEST_F(ScreenPixelsX11, ShortLinesLeavingThePixmap) {
    ServerPixels server(48, 40);
    std::mt19937 random(20);
    std::uniform_int_distribution<int32_t> coordinate(-70, 110);
    std::vector<Line> lines;
    for (int k = 0; k < 4000; ++k) {
        lines.push_back(
            Line{coordinate(random), coordinate(random), coordinate(random), coordinate(random)});
    }
    ExpectSamePixels(&server, lines);
}

TEST_F(ScreenPixelsX11, LongLinesFromFarOutside) {
    ServerPixels server(96, 80);
    std::mt19937 random(7);
    std::uniform_int_distribution<int32_t> far(-16383, 16383);
    std::uniform_int_distribution<int32_t> near(-200, 300);
    std::vector<Line> lines;
    for (int k = 0; k < 600; ++k) {
        // One end near the pixmap, so that most of the lines cross it.
        lines.push_back(Line{near(random), near(random), far(random), far(random)});
        lines.push_back(Line{far(random), far(random), far(random), far(random)});
    }
    ExpectSamePixels(&server, lines);
}

TEST_F(ScreenPixelsX11, BoxesInAndAcrossTheEdges) {
    ServerPixels server(40, 30);
    const struct {
        int32_t x, y, width, height;
    } boxes[] = {
        {5, 6, 10, 7},   {0, 0, 40, 30},   {-3, -4, 8, 9}, {35, 25, 10, 10},
        {-5, 10, 50, 1}, {12, -5, 1, 40},  {39, 29, 1, 1}, {40, 10, 5, 5},
        {10, 30, 5, 5},  {-10, -10, 5, 5}, {20, 15, 0, 5}, {20, 15, 5, 0},
    };
    for (const auto& box : boxes) {
        EXPECT_EQ("", FirstDifference(
                          server, server.Box(box.x, box.y, box.width, box.height),
                          OurBox(server.width, server.height, box.x, box.y, box.width, box.height)))
            << "box at (" << box.x << ", " << box.y << "), " << box.width << " x " << box.height;
    }
}

} // namespace
