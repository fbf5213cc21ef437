// The Linux build's two screen ports, one per kind of session; screen_session.cpp hands each
// call of screen.h to the port of the session the process runs in (session.h).
#pragma once

#include <cstdint>

namespace OnX11 {
int ScreenOpen();
void ScreenSelectWhiteBrush();
void ScreenRectangle(int32_t left, int32_t top, int32_t right, int32_t bottom);
void ScreenMoveTo(int32_t x, int32_t y);
void ScreenLineTo(int32_t x, int32_t y);
void ScreenRelease();
void ScreenRepaint(int32_t left, int32_t top, int32_t right, int32_t bottom);
} // namespace OnX11

namespace OnWayland {
int ScreenOpen();
void ScreenSelectWhiteBrush();
void ScreenRectangle(int32_t left, int32_t top, int32_t right, int32_t bottom);
void ScreenMoveTo(int32_t x, int32_t y);
void ScreenLineTo(int32_t x, int32_t y);
void ScreenRelease();
void ScreenRepaint(int32_t left, int32_t top, int32_t right, int32_t bottom);
} // namespace OnWayland

// Why the screen cannot be had, printf-style, as the program's one line on standard error;
// where WAYLAND_DISPLAY named a compositor that did not answer, the line says so first.
void ScreenRefuse(const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;
