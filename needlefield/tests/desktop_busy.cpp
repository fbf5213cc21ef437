// The ESC of a desktop for the demo under test that never pauses between frames (see
// desktop_parked.cpp): the demo's thread writes into the framebuffer nearly all the time, so a
// close of the window almost always lands while it draws. Ends only when the window is closed.
#include "desktop.h"

bool DesktopEscapePressed() {
    return false;
}
