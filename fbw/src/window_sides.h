// The Linux build's two window sides, one per kind of desktop session; window_session.cpp
// hands each call of fbw.h to the side of the session the process runs in (session.h).
#pragma once

#include <cstdint>

#include "fbw/fbw.h"

namespace OnX11 {
int FbwOpen(const char* title, int32_t width, int32_t height, int32_t clear);
void FbwPresent();
void FbwSetTitleSuffix(const char* suffix);
void FbwGetCursor(FbwPoint* point);
} // namespace OnX11

namespace OnWayland {
int FbwOpen(const char* title, int32_t width, int32_t height, int32_t clear);
void FbwPresent();
void FbwSetTitleSuffix(const char* suffix);
void FbwGetCursor(FbwPoint* point);
} // namespace OnWayland
