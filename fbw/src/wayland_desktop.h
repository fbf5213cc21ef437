// Wayland port logic without a display: plain code, built and tested on every target.
// The desktop a Wayland compositor gives no program, which the Wayland window side stands in
// for: a pointer the program can place, on a screen of the side's own, that the user's
// movement over the window moves by as much as the mouse moved; the keys' state as a desktop
// keeps it while the window has the keyboard focus; and the arrow that shows the pointer.
#pragma once

#include <cstdint>

// The pointer on the desktop's screen. The user's pointer over the window moves it: by plain
// motion (window coordinates) until a click locks the user's pointer, by relative motion while
// it is locked. Whole pixels move it; what is left of relative motion waits for more.
struct FbwDesktopPointer {
    int32_t x;
    int32_t y;
    int32_t screenWidth; // the screen it is kept on; 0 x 0 while no size is known
    int32_t screenHeight;
    bool anchored; // lastX, lastY hold where the user's pointer was last seen on the window
    double lastX;
    double lastY;
    double restX; // relative motion not yet a whole pixel
    double restY;
};

// The keys as GetAsyncKeyState sees them, by virtual-key code.
struct FbwDesktopKeys {
    bool down[256];
    bool pressed[256]; // pressed since the key's previous question
};

// Puts the pointer at (x, y), kept on the screen when its size is known and within a few
// million pixels of the origin otherwise, so that no arithmetic on it can overflow.
void FbwDesktopPlace(FbwDesktopPointer* pointer, int32_t x, int32_t y);
// The screen's size changed: the pointer stays on it.
void FbwDesktopScreen(FbwDesktopPointer* pointer, int32_t width, int32_t height);
// The user's pointer came to (x, y) on the window without moving this one: it entered the
// window, or the lock that hid it ended.
void FbwDesktopAnchor(FbwDesktopPointer* pointer, double x, double y);
// The user's pointer left the window, or is locked: plain motion no longer counts.
void FbwDesktopLetGo(FbwDesktopPointer* pointer);
// Plain motion to (x, y) on the window: moves the pointer by the whole pixels the user's moved.
void FbwDesktopMotion(FbwDesktopPointer* pointer, double x, double y);
// Relative motion while the user's pointer is locked.
void FbwDesktopRelative(FbwDesktopPointer* pointer, double dx, double dy);

// A key went down or up; codes past the table are ignored.
void FbwDesktopKey(FbwDesktopKeys* keys, uint32_t virtualKey, bool down);
// Every key up (the window lost the keyboard focus); what was pressed stays pressed.
void FbwDesktopKeysUp(FbwDesktopKeys* keys);
// Whether the key is down now or was pressed since the previous question about it.
bool FbwDesktopKeyTaken(FbwDesktopKeys* keys, uint32_t virtualKey);

// The arrow's box and its hot spot at the box's top-left corner.
const int32_t fbwArrowSide = 32;
// Draws the arrow into side x side premultiplied ARGB words: white inside a black edge, every
// other pixel transparent.
void FbwDrawArrowImage(uint32_t* pixels, int32_t side);
