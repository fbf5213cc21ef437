// The framebuffer window library as a program uses it: one window per process, on a thread of
// its own, showing a 32-bit top-down framebuffer that the caller writes directly. The library's
// state stays inside it; what a window side and the core agree on is fbw_window.h.
#pragma once

#include <cstdint>

#if defined(_WIN32)
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

// The hook sees the window's own messages, and the cursor is a Win32 point.
typedef HWND FbwHandle;
typedef UINT FbwMessage;
typedef WPARAM FbwWParam;
typedef LPARAM FbwLParam;
typedef POINT FbwPoint;
#else
// Elsewhere the window side hands the hook Win32 message numbers in values of the same width.
typedef void* FbwHandle;
typedef uint32_t FbwMessage;
typedef uintptr_t FbwWParam;
typedef intptr_t FbwLParam;
struct FbwPoint {
    int32_t x;
    int32_t y;
};
#endif

// Colour word: 0x00RRGGBB (blue bits 0-7, green 8-15, red 16-23). FbwPutPixel stores all 32
// bits unchanged; FbwClear sets the top byte like every other byte.
typedef uint32_t FbwColour;

// Sees every window message except WM_CREATE, WM_DESTROY and WM_ERASEBKGND, before the default
// processing, which it can neither replace nor suppress.
typedef void (*FbwMessageHook)(FbwHandle window, FbwMessage message, FbwWParam wParam,
                               FbwLParam lParam);

// Opens the one window; returns 1 when it was opened, 0 when a window already exists or when
// the window side could not make its window or pixel memory. Keeps the clear byte and the title
// (cut to 99 characters) either way.
int FbwOpen(const char* title, int32_t width, int32_t height, int32_t clear);
// Why the last FbwOpen returned 0, in words for a user ("DISPLAY is not set"); empty after one
// that opened the window.
const char* FbwOpenFailure();
void FbwClear();                                          // every byte := the clear byte
void FbwPutPixel(int32_t x, int32_t y, FbwColour colour); // clipped to the framebuffer
void FbwPresent();                                        // the framebuffer into the window
void FbwSetTitleSuffix(const char* suffix); // caption := title, one blank, suffix (9,999 at most)
void FbwGetCursor(FbwPoint* point);         // mouse cursor in client coordinates
void FbwSetMessageHook(FbwMessageHook hook);
