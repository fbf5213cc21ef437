// X11 test support without a window of its own: a connection to the build's private display, the
// Xvfb the test fixture started (its number in $SEVEN_XVFB_DIR/display), for tests that look at
// what a window side or a desktop port did there. DISPLAY is pointed at it too, so that the code
// under test opens the same display.
#pragma once

#include <X11/Xlib.h>

#include <cstdlib>
#include <fstream>
#include <string>

// The one connection, opened on first use; null when there is no display.
inline Display* PrivateDisplay() {
    static Display* display = [] {
        const char* dir = std::getenv("SEVEN_XVFB_DIR");
        std::string number;
        if (dir) {
            std::ifstream(std::string(dir) + "/display") >> number;
        }
        if (!number.empty()) {
            setenv("DISPLAY", (":" + number).c_str(), 1);
        }
        return XOpenDisplay(nullptr);
    }();
    return display;
}
