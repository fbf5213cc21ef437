// The X11 window side as a program sees it, checked through a connection of the test's own:
// one window placed and sized exactly, its captions, its pixels on the screen, the cursor, the
// messages the hook sees. The tests share the process's one window, so they
// run in the order written.
// GoogleTest first: Xlib's None macro would clash with a GoogleTest name.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

#include <unistd.h>

#include "window_checks.h"
#include "x11_private_display.h"

namespace {

const int32_t width = windowWidth;
const int32_t height = windowHeight;

// Waits up to a few seconds for what the window thread does on its own time.
template <typename Condition> bool Eventually(Condition condition) {
    for (int i = 0; i < 300; ++i) {
        if (condition()) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return condition();
}

// The window side's window: the top-level window of its class that names this process.
Window Xid() {
    Display* probe = PrivateDisplay();
    Window root = None;
    Window parent = None;
    Window* children = nullptr;
    unsigned int count = 0;
    Window found = None;
    if (!XQueryTree(probe, DefaultRootWindow(probe), &root, &parent, &children, &count)) {
        return None;
    }
    const Atom pidAtom = XInternAtom(probe, "_NET_WM_PID", False);
    for (unsigned int i = 0; i < count && found == None; ++i) {
        XClassHint classHint;
        if (!XGetClassHint(probe, children[i], &classHint)) {
            continue;
        }
        const bool ours = std::strcmp(classHint.res_class, "FBW Window") == 0;
        XFree(classHint.res_name);
        XFree(classHint.res_class);
        Atom type = None;
        int format = 0;
        unsigned long items = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        if (ours &&
            XGetWindowProperty(probe, children[i], pidAtom, 0, 1, False, XA_CARDINAL, &type,
                               &format, &items, &after, &data) == Success &&
            data != nullptr && items == 1 &&
            *reinterpret_cast<unsigned long*>(data) == static_cast<unsigned long>(getpid())) {
            found = children[i];
        }
        if (data != nullptr) {
            XFree(data);
        }
    }
    if (children != nullptr) {
        XFree(children);
    }
    return found;
}

bool WindowExists() {
    return Xid() != None;
}

std::string Property(const char* name, const char* type) {
    Display* probe = PrivateDisplay();
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::string text;
    if (XGetWindowProperty(probe, Xid(), XInternAtom(probe, name, False), 0, 100000, False,
                           XInternAtom(probe, type, False), &actualType, &format, &count, &after,
                           &data) == Success &&
        data) {
        text.assign(reinterpret_cast<char*>(data), count);
        XFree(data);
    }
    return text;
}

// Both captions must say the same.
std::string Caption() {
    std::string name = Property("WM_NAME", "STRING");
    EXPECT_EQ(name, Property("_NET_WM_NAME", "UTF8_STRING"));
    return name;
}

// A colour word as the screen's default visual holds it: 8-bit channels as they are, narrower
// ones keep their top bits. The window side shows 24-bit screens as they are and converts for
// 16- and 15-bit ones (window_depths_process.py runs these tests on those).
unsigned long OnScreen(FbwColour colour) {
    const Visual* visual = DefaultVisual(PrivateDisplay(), DefaultScreen(PrivateDisplay()));
    const unsigned long masks[3] = {visual->red_mask, visual->green_mask, visual->blue_mask};
    unsigned long pixel = 0;
    for (int channel = 0; channel < 3; ++channel) {
        const unsigned long value = (colour >> (16 - 8 * channel)) & 0xFF;
        int shift = 0;
        while (((masks[channel] >> shift) & 1) == 0) {
            ++shift;
        }
        int bits = 0;
        while ((masks[channel] >> (shift + bits)) & 1) {
            ++bits;
        }
        pixel |= (value >> (8 - bits)) << shift;
    }
    return pixel;
}

class FbwWindowX11 : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_NE(nullptr, PrivateDisplay()) << "no display for the test"; }
};

// Sizes the window side cannot make pixel memory or a window for are refused at once.
TEST_F(FbwWindowX11, RefusesSizesWithoutPixelMemory) {
    ExpectRefused({{0, 0}, {0, 700}, {-1, 10}, {10, -1}, {40000, 10}, {10, 40000}}, WindowExists);
}

TEST_F(FbwWindowX11, OpensTheWindowWithAClientAreaOfExactlyTheFramebuffer) {
    FbwSetMessageHook(RecordMessage);
    ASSERT_EQ(1, FbwOpen("Probe", width, height, 150));
    ASSERT_TRUE(WindowExists());
    EXPECT_EQ(width, FbwWidth());
    EXPECT_EQ(height, FbwHeight());
    ASSERT_NE(nullptr, FbwPixels());

    Display* probe = PrivateDisplay();
    XWindowAttributes attributes;
    ASSERT_TRUE(XGetWindowAttributes(probe, Xid(), &attributes));
    EXPECT_EQ(width, attributes.width);
    EXPECT_EQ(height, attributes.height);
    EXPECT_EQ(IsViewable, attributes.map_state);
    int x = 0;
    int y = 0;
    Window child;
    XTranslateCoordinates(probe, Xid(), DefaultRootWindow(probe), 0, 0, &x, &y, &child);
    EXPECT_EQ(10, x);
    EXPECT_EQ(30, y);
    EXPECT_EQ("Probe", Caption());

    XClassHint classHint;
    ASSERT_TRUE(XGetClassHint(probe, Xid(), &classHint));
    EXPECT_STREQ("FBW Window", classHint.res_class);
    XFree(classHint.res_name);
    XFree(classHint.res_class);
}

// Exposure reaches the hook as WM_PAINT, on the window's own thread.
TEST_F(FbwWindowX11, HookSeesPaintOnTheWindowThread) {
    EXPECT_TRUE(Eventually([] { return Hooked(0x000F); }));
    EXPECT_NE(std::this_thread::get_id(), HookThread());
}

TEST_F(FbwWindowX11, SecondOpenKeepsTheWindowAndTheCaptionUntilTheNextSuffix) {
    ExpectSecondOpenKeepsTheWindow(Caption, WindowExists);
}

TEST_F(FbwWindowX11, OverlongTitleAndSuffixAreCut) {
    ExpectOverlongTitleAndSuffixCut(Caption);
}

// What FbwPresent copies is what the window shows, unscaled at the client's top-left corner,
// with 0x00RRGGBB read as red, green, blue; a repaint after the window was covered shows the
// same. On a 16- or 15-bit screen the channels keep their top bits: the pixels are written out
// here for those screens too.
TEST_F(FbwWindowX11, PresentAndRepaintShowTheFramebufferInTheClientArea) {
    FbwSetMessageHook(nullptr);
    const struct {
        int32_t x;
        int32_t y;
        FbwColour colour;
        unsigned long rgb565;
        unsigned long rgb555;
    } marks[] = {{0, 0, 0xFF0000, 0xF800, 0x7C00},
                 {width - 1, 0, 0x00FF00, 0x07E0, 0x03E0},
                 {0, height - 1, 0x0000FF, 0x001F, 0x001F},
                 {width - 1, height - 1, 0x123456, 0x11AA, 0x08CA},
                 {350, 20, 0xFFFF00, 0xFFE0, 0x7FE0},
                 {1, 1, 0xAB000000 | 0x808080, 0x8410, 0x4210},
                 {2, 2, 0x969696, 0x94B2, 0x4A52}}; // the clear byte's grey, not drawn
    const int depth = DefaultDepth(PrivateDisplay(), DefaultScreen(PrivateDisplay()));
    ASSERT_TRUE(depth == 24 || depth == 16 || depth == 15) << "a screen of depth " << depth;
    auto shown = [depth](const auto& mark) {
        return depth == 24 ? mark.colour & 0xFFFFFF : depth == 16 ? mark.rgb565 : mark.rgb555;
    };
    FbwClear();
    for (const auto& mark : marks) {
        if (mark.x != 2) {
            FbwPutPixel(mark.x, mark.y, mark.colour);
        }
    }
    FbwPresent();

    Display* probe = PrivateDisplay();
    auto check = [&](const char* when) {
        XImage* shot = XGetImage(probe, Xid(), 0, 0, width, height, AllPlanes, ZPixmap);
        ASSERT_NE(nullptr, shot) << when;
        for (const auto& mark : marks) {
            EXPECT_EQ(shown(mark), XGetPixel(shot, mark.x, mark.y) & 0xFFFFFF)
                << when << " at (" << mark.x << ", " << mark.y << ")";
        }
        XDestroyImage(shot);
    };
    check("after present");

    // Cover the window with another and take it away: the window thread repaints.
    XSetWindowAttributes cover;
    std::memset(&cover, 0, sizeof cover);
    cover.override_redirect = True;
    cover.background_pixel = BlackPixel(probe, DefaultScreen(probe));
    Window lid =
        XCreateWindow(probe, DefaultRootWindow(probe), 0, 0, 800, 800, 0, CopyFromParent,
                      InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel, &cover);
    XMapRaised(probe, lid);
    XSync(probe, False);
    // Drawing into the pixels without presenting must not show: the repaint shows the frame
    // last presented.
    FbwPutPixel(2, 2, 0x00FF00);
    XDestroyWindow(probe, lid);
    XSync(probe, False);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    check("after a repaint");
}

// A present returns only once the server has the frame, as a blit does: pixels overwritten at
// once and never presented must not show. Each of 100 frames in a row has a colour of its own.
TEST_F(FbwWindowX11, APresentedFrameShowsEvenWhenItsPixelsAreOverwrittenAtOnce) {
    FbwSetMessageHook(nullptr);
    Display* probe = PrivateDisplay();
    FbwColour* pixels = FbwPixels();
    ASSERT_NE(nullptr, pixels);
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    int wrongFrames = 0;
    for (int frame = 0; frame < 100; ++frame) {
        const FbwColour presented = 0x081018u * static_cast<FbwColour>(frame + 1) & 0xF8FCF8;
        std::fill(pixels, pixels + count, presented);
        FbwPresent();
        std::fill(pixels, pixels + count, ~presented & 0xFFFFFF);
        XImage* shot = XGetImage(probe, Xid(), 0, 0, width, height, AllPlanes, ZPixmap);
        ASSERT_NE(nullptr, shot);
        const unsigned long want = OnScreen(presented);
        int wrong = 0;
        for (int32_t y = 0; y < height; ++y) {
            for (int32_t x = 0; x < width; ++x) {
                wrong += (XGetPixel(shot, x, y) & 0xFFFFFF) != want;
            }
        }
        XDestroyImage(shot);
        if (wrong != 0) {
            ++wrongFrames;
            ADD_FAILURE() << "frame " << frame << ": " << wrong << " pixels not the frame's";
        }
    }
    EXPECT_EQ(0, wrongFrames);
}

TEST_F(FbwWindowX11, CursorIsReportedInClientCoordinates) {
    Display* probe = PrivateDisplay();
    const FbwPoint places[] = {{110, 230}, {10, 30}, {5, 20}, {900, 800}};
    for (const FbwPoint& place : places) {
        XWarpPointer(probe, None, DefaultRootWindow(probe), 0, 0, 0, 0, place.x, place.y);
        XSync(probe, False);
        FbwPoint point = {-1, -1};
        FbwGetCursor(&point);
        EXPECT_EQ(place.x - 10, point.x);
        EXPECT_EQ(place.y - 30, point.y);
    }
}

// Keys that reach the window reach the hook as key messages, ESC like any other.
TEST_F(FbwWindowX11, KeysReachTheHook) {
    Display* probe = PrivateDisplay();
    auto press = [&](KeySym symbol) {
        XEvent event;
        std::memset(&event, 0, sizeof event);
        event.xkey.type = KeyPress;
        event.xkey.display = probe;
        event.xkey.window = Xid();
        event.xkey.root = DefaultRootWindow(probe);
        event.xkey.same_screen = True;
        event.xkey.keycode = XKeysymToKeycode(probe, symbol);
        XSendEvent(probe, Xid(), False, KeyPressMask, &event);
        event.xkey.type = KeyRelease;
        XSendEvent(probe, Xid(), False, KeyReleaseMask, &event);
        XSync(probe, False);
    };
    FbwSetMessageHook(RecordMessage);
    press(XK_Escape);
    EXPECT_TRUE(Eventually([] { return Hooked(0x0100) && Hooked(0x0101); }));
    FbwSetMessageHook(nullptr);
}

} // namespace
