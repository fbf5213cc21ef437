// The X11 desktop port's ESC as the demo asks for it at the start of each frame: a tap (press
// and release) that falls wholly between two queries while another window has the focus must
// end the demo, every time, and only once. The taps come through the server's test extension,
// as a keyboard's would; each is complete on the server before the next query is made.
// GoogleTest first: Xlib's None macro would clash with a GoogleTest name.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>

#include "desktop_sides.h"
#include "x11_private_display.h"

using OnX11::DesktopEscapePressed;
using OnX11::DesktopSleep;

namespace {

// Presses and releases a key; both have reached the server when this returns.
void Tap(KeySym symbol) {
    Display* probe = PrivateDisplay();
    const unsigned int code = XKeysymToKeycode(probe, symbol);
    XTestFakeKeyEvent(probe, code, True, CurrentTime);
    XTestFakeKeyEvent(probe, code, False, CurrentTime);
    XSync(probe, False);
}

class DesktopX11 : public ::testing::Test {
  protected:
    void SetUp() override {
        Display* probe = PrivateDisplay();
        ASSERT_NE(nullptr, probe) << "no display for the test";
        int event = 0;
        int error = 0;
        int major = 0;
        int minor = 0;
        ASSERT_TRUE(XTestQueryExtension(probe, &event, &error, &major, &minor));
        // Another window, which holds the keyboard focus throughout.
        other = XCreateSimpleWindow(probe, DefaultRootWindow(probe), 0, 0, 200, 100, 0, 0, 0);
        XMapRaised(probe, other);
        XSync(probe, False);
        XSetInputFocus(probe, other, RevertToPointerRoot, CurrentTime);
        XSync(probe, False);
        Window focus = 0;
        int revert = 0;
        XGetInputFocus(probe, &focus, &revert);
        ASSERT_EQ(other, focus);
        DesktopEscapePressed(); // forgets whatever came before
    }
    void TearDown() override {
        XDestroyWindow(PrivateDisplay(), other);
        XSync(PrivateDisplay(), False);
    }
    Window other = 0;
};

TEST_F(DesktopX11, EveryEscapeTapBetweenTwoQueriesCountsOnce) {
    for (int tap = 0; tap < 20; ++tap) {
        Tap(XK_Escape);
        EXPECT_TRUE(DesktopEscapePressed()) << "tap " << tap;
        EXPECT_FALSE(DesktopEscapePressed()) << "after tap " << tap;
    }
}

TEST_F(DesktopX11, OtherKeysDoNotCount) {
    Tap(XK_a);
    Tap(XK_space);
    EXPECT_FALSE(DesktopEscapePressed());
}

// A held key counts at every query until it is released.
TEST_F(DesktopX11, EscapeHeldDownCountsUntilReleased) {
    Display* probe = PrivateDisplay();
    const unsigned int code = XKeysymToKeycode(probe, XK_Escape);
    XTestFakeKeyEvent(probe, code, True, CurrentTime);
    XSync(probe, False);
    EXPECT_TRUE(DesktopEscapePressed());
    EXPECT_TRUE(DesktopEscapePressed());
    XTestFakeKeyEvent(probe, code, False, CurrentTime);
    XSync(probe, False);
    EXPECT_FALSE(DesktopEscapePressed());
}

// The pause between frames lasts at least what it is asked for, in milliseconds: the demo's
// 30 ms keeps its cursor at its pace and its processor mostly idle.
TEST(DesktopX11Pause, LastsAtLeastTheMillisecondsAskedFor) {
    for (int32_t milliseconds : {30, 1}) {
        const auto start = std::chrono::steady_clock::now();
        DesktopSleep(milliseconds);
        const auto slept = std::chrono::steady_clock::now() - start;
        EXPECT_GE(slept, std::chrono::milliseconds(milliseconds)) << milliseconds << " ms asked";
    }
}

} // namespace
