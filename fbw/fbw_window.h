// The contract between the framebuffer core and a window side; programs never include it.
// Every window side provides FbwOpen, FbwPresent, FbwSetTitleSuffix and FbwGetCursor, and ends
// the process with status 0 when its window is closed; the core offers what is declared here
// and in fbw_core.h.
//
// Provisional in this branch: the shared header of the window-side contract replaces it, with
// these names.
#pragma once

#include "fbw_core.h"

typedef HWND FbwHandle;
typedef UINT FbwMessage;
typedef WPARAM FbwWParam;
typedef LPARAM FbwLParam;
typedef POINT FbwPoint;

// The caption at creation, and the installed pixel memory.
inline const char* FbwBaseTitle() {
    return baseTitle;
}
inline FbwColour* FbwPixels() {
    return surface.pixels;
}
inline int32_t FbwWidth() {
    return fbWidth;
}
inline int32_t FbwHeight() {
    return fbHeight;
}

// The Win32 message numbers a window side without Win32 hands the hook.
const FbwMessage wmPaint = 0x000F;
const FbwMessage wmClose = 0x0010;
const FbwMessage wmKeyDown = 0x0100;
const FbwMessage wmKeyUp = 0x0101;
const FbwMessage wmMouseMove = 0x0200;
const FbwMessage wmLButtonDown = 0x0201;
const FbwMessage wmLButtonUp = 0x0202;
