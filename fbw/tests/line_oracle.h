// The gradient line the plain way, as it is defined: every step from one end to the other, one
// after the other, each stored through the clipping FbwPutPixel. Slow for far-off end points
// (one step per position on the stepping axis), so the tests and the fuzz target keep it to
// lines of moderate length; the drawing code must store exactly what it stores.
#pragma once

#include <cstdint>

#include "fbw/fbw.h"

void DrawLineStepByStep(int32_t x0, int32_t y0, int32_t x1, int32_t y1, FbwColour colour0,
                        FbwColour colour1);

// The number of steps DrawLineStepByStep takes for these end points.
int64_t LineSteps(int32_t x0, int32_t y0, int32_t x1, int32_t y1);
