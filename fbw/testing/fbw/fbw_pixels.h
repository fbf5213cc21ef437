// For tests and the programs they build: the framebuffer as the library holds it, read through
// the core (fbw.h offers programs no way to read it back). Not part of the programs' API.
#pragma once

#include <cstdint>

#include "fbw/fbw.h"

// The installed pixel memory and its size (null and 0 x 0 when none is): width x height words,
// row stride width, top row first.
FbwColour* FbwPixels();
int32_t FbwWidth();
int32_t FbwHeight();
