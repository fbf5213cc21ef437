// The desktop of the Wayland window side, for programs: what a Wayland compositor gives no
// program and the window side stands in for, as the web page's desktop does. The pointer is
// the program's own arrow, drawn above the framebuffer on a surface of its own at the place
// the program gave it (shown with the next present, or the user's next movement); the user's
// movement over the window moves it by as much (plain motion, or relative motion while the
// user's pointer is locked after a click). Keys count while the window has the keyboard focus:
// a compositor gives no program the keys of another window. Screen coordinates put the
// window's client area at (10, 30), as on the other desktops; the screen is the size of the
// compositor's output once it is known. Usable before the window opens; thread-safe.
#pragma once

#include <cstdint>

#include "fbw/fbw.h"

int32_t FbwWaylandCursorSide();                   // the arrow's box: its width and height
void FbwWaylandPlaceCursor(int32_t x, int32_t y); // screen coordinates, kept on the screen
void FbwWaylandGetCursor(FbwPoint* point);        // screen coordinates
// Whether the key (a Win32 virtual-key code) is down now or was pressed since the previous
// question about it, as GetAsyncKeyState answers.
bool FbwWaylandKeyPressed(uint32_t virtualKey);
