// The Linux build's two desktop ports, one per kind of session; desktop_session.cpp hands each
// call of desktop.h to the port of the session the process runs in (session.h).
#pragma once

#include <cstdint>

#include "fbw/fbw.h"

namespace OnX11 {
int32_t DesktopCursorWidth();
int32_t DesktopCursorHeight();
void DesktopSetCursor(int32_t x, int32_t y);
void DesktopGetCursor(FbwPoint* point);
bool DesktopEscapePressed();
void DesktopSleep(int32_t milliseconds);
} // namespace OnX11

namespace OnWayland {
int32_t DesktopCursorWidth();
int32_t DesktopCursorHeight();
void DesktopSetCursor(int32_t x, int32_t y);
void DesktopGetCursor(FbwPoint* point);
bool DesktopEscapePressed();
void DesktopSleep(int32_t milliseconds);
} // namespace OnWayland
