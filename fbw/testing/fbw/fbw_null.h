// The null window side's controls, for tests: what a user and a screen would do to and see of a
// window that is never shown. A program linked with fbw_null instead of fbw runs unchanged.
#pragma once

#include <cstdint>

#include "fbw/fbw.h"

// Frames presented since the window opened.
int FbwNullPresents();
// The caption the window shows: the title at opening, then each FbwSetTitleSuffix's.
const char* FbwNullCaption();
// What the window shows after the last present (null while no window is open); the framebuffer
// is FbwNullWidth() x FbwNullHeight() words, row stride the width.
const FbwColour* FbwNullPixels();
int32_t FbwNullWidth();
int32_t FbwNullHeight();
// Puts the mouse cursor at (x, y) in the window's client coordinates.
void FbwNullSetCursor(int32_t x, int32_t y);
// Called with each library call the program makes of the window side, named as the call with
// its arguments ("FbwOpen TitleQZ 700 700 150", "FbwPresent", "FbwGetCursor",
// "FbwSetTitleSuffix 12 fps"); null stops the calls.
void FbwNullWatch(void (*watch)(const char* call));
// The user closes the window: the process ends with status 0.
[[noreturn]] void FbwNullClose();
// Back to no window, as in a new process, so that the next test can open one.
void FbwNullReset();
