// The needle field's frame logic, apart from any window or desktop: where the cursor goes next
// on the figure-eight, which point the needles turn toward, and the needles themselves.
#pragma once

#include <cstdint>

#include "fbw/fbw.h"
#include "look.h"

// Screen positions of the figure's centre and of the cursor as last placed by the program.
struct FrameState {
    int32_t centreX;
    int32_t centreY;
    int32_t lastX;
    int32_t lastY;
    double phase; // radians; grows without bound
};

// Centre and cursor at the start position, phase 0.
void FrameStart(FrameState* state);

// One frame's cursor move: the centre follows whatever the user moved the cursor since the
// program last placed it (cursor is its screen position now), the phase advances, and
// lastX/lastY become the next point of the figure-eight around the centre, where the caller
// puts the cursor.
void FrameStep(FrameState* state, FbwPoint cursor);

// The needles turn toward the middle of the cursor image, not its hot spot; cursor is in client
// coordinates.
void FrameTarget(FbwPoint cursor, int32_t cursorWidth, int32_t cursorHeight, int32_t* targetX,
                 int32_t* targetY);

// Row or column position number index (0 .. gridCount - 1).
int32_t GridPosition(int32_t index);

// The frame's needles, all turning toward the target (client coordinates), drawn into the
// framebuffer row by row from the top, each row from the left.
void DrawNeedles(int32_t targetX, int32_t targetY);
