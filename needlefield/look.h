// What the needle field looks like and how its cursor moves: the one place these values stand.
// The demo draws with them, its tests and scripts/run read them from here (the Python side
// through tests/look.py, which understands one literal per `const` line), so a change here
// reaches everything that checks the demo.
#pragma once

#include <cstdint>

#include "fbw/fbw.h"

const char title[] = "TitleQZ";
const int32_t framebufferWidth = 700;
const int32_t framebufferHeight = 700;
const int32_t clearValue = 150; // every byte of every pixel: mid grey

// The needles: a 15 x 15 grid at 20, 65, ..., 650 in both directions, each needle turning
// toward the target and fading from red tip and blue base toward yellow within the blend
// distance.
const int32_t gridFirst = 20;
const int32_t gridStep = 45;
const int32_t gridBound = 680; // inclusive
const int32_t gridCount = (gridBound - gridFirst) / gridStep + 1;
const int32_t needleLength = 20;
const FbwColour nearColour = 0xFFFF00; // yellow
const FbwColour tipColour = 0xFF0000;  // red
const FbwColour baseColour = 0x0000FF; // blue
const double blendDistance = 200.0;

// The cursor's figure-eight around a centre that starts here, on the screen.
const int32_t startX = 350;
const int32_t startY = 350;
const double phaseStep = 0.05;
const int32_t figureAmplitude = 300;

const int32_t framePause = 30; // milliseconds, after each frame's drawing
