// X11 port logic without a display: plain code, built and tested on every target.
// What the X11 desktop port makes of the server's answers: the side of the pointer image, and
// whether a key is down in the server's keymap.
#pragma once

#include <cstdint>

// The pointer image's side: the Xcursor.size resource when the user set one (a whole number of
// 1 to 1024 pixels), else the best cursor size the server answered (queried says it answered;
// wide picks its width, else its height), else 32.
int32_t CursorSide(const char* resource, bool queried, unsigned int width, unsigned int height,
                   bool wide);

// Whether key code is down in the server's 32-byte keymap, one bit per key code (code 0 is no
// key).
bool KeymapHolds(const char keys[32], unsigned int code);
