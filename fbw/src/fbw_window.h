// The contract between the framebuffer core (framebuffer.cpp) and a window side
// (window_win32.cpp, window_x11.cpp, window_wayland.cpp, window_web.cpp, window_null.cpp),
// private to the library: programs and their tests cannot include it.
//
// Every window side provides the rest of fbw.h:
//   FbwOpen           keeps the settings (FbwKeepOpenSettings) even when it refuses; refuses a
//                     second window; says why whenever it refuses (FbwRefuseOpen); makes the window
//                     (on a thread of its own where the platform has one) and its pixel memory,
//                     installs that memory with FbwAttachPixels, and returns only once the window
//                     is shown.
//   FbwPresent        the installed memory, unscaled, at the client area's top-left corner, with
//                     0x00RRGGBB read as red, green, blue.
//   FbwSetTitleSuffix the caption FbwComposeTitle gives, once a window exists.
//   FbwGetCursor      the mouse cursor in the window's client coordinates.
//   and, when its window is closed, the end of the process with status 0, whatever the caller's
//   thread is doing.
// The core never calls a window side.
#pragma once

#include <cstddef>
#include <cstdint>

#include "fbw/fbw.h"
#include "fbw/fbw_pixels.h"

// What the core offers a window side.

// Installs the pixel memory the window side made: width x height words, row stride width, top
// row first. No memory or an empty size installs none.
void FbwAttachPixels(FbwColour* pixels, int32_t width, int32_t height);
// Back to no pixel memory: 0 x 0, nothing drawn.
void FbwDetachPixels();
// FbwOpen's first steps, which take effect even when a window already exists: the low byte of
// clear becomes the clear byte and title (cut to 99 characters) the base title; the reason of
// an earlier refusal is forgotten.
void FbwKeepOpenSettings(const char* title, int32_t clear);
// Records why FbwOpen refuses, printf-style, for FbwOpenFailure (cut to 299 characters).
void FbwRefuseOpen(const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;
// A system's text for a failure as one line of a reason: its trailing line ends, blanks and
// full stops cut off in place; returns the length left.
size_t FbwTrimReason(char* text, size_t length);
// FbwOpen's refusals every window side makes alike, after FbwKeepOpenSettings: a second window
// (open is true) and a size no window has (a side below 1, or a side above largestSide). Records
// the reason and returns false then, true when FbwOpen may go on.
bool FbwMayOpen(bool open, int32_t width, int32_t height, int32_t largestSide);
// The base title: the caption a window gets at its creation.
const char* FbwBaseTitle();
// The composed caption: base title, one blank, suffix, cut to 9,999 characters.
const char* FbwComposeTitle(const char* suffix);
// Hands one message to the hook, if one is installed, on the calling (window) thread.
void FbwDispatchHook(FbwHandle window, FbwMessage message, FbwWParam wParam, FbwLParam lParam);
// The installed memory and its size: FbwPixels, FbwWidth and FbwHeight (fbw/fbw_pixels.h).

// The size FbwOpen hands its window thread; read there before start-up is signalled.
struct FbwCreateParams {
    int32_t width;
    int32_t height;
};

// The Win32 message numbers a window side without Win32 hands the hook for its events.
const FbwMessage wmPaint = 0x000F;
const FbwMessage wmClose = 0x0010;
const FbwMessage wmKeyDown = 0x0100;
const FbwMessage wmKeyUp = 0x0101;
const FbwMessage wmMouseMove = 0x0200;
const FbwMessage wmLButtonDown = 0x0201;
const FbwMessage wmLButtonUp = 0x0202;
