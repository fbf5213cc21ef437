#include "demo.h"

#include <cstdio>

#include "desktop.h"
#include "fbw/fbw.h"
#include "frame.h"
#include "look.h"

int RunNeedleField() {
    // The key's "pressed since the last query" state is shared by the whole desktop: an ESC
    // that ended an earlier run, or was meant for another program, must not end this one
    // before its first frame.
    DesktopEscapePressed();
    int32_t cursorWidth = DesktopCursorWidth();
    int32_t cursorHeight = DesktopCursorHeight();
    FrameState frame;
    FrameStart(&frame);
    DesktopSetCursor(frame.lastX, frame.lastY);
    if (!FbwOpen(title, framebufferWidth, framebufferHeight, clearValue)) {
        std::fprintf(stderr, "needlefield: cannot open the window: %s\n", FbwOpenFailure());
        return 1;
    }

    // ESC at the start of a frame ends the demo; the frame being drawn is still presented.
    while (!DesktopEscapePressed()) {
        FbwClear();
        FbwPoint cursor;
        DesktopGetCursor(&cursor);
        FrameStep(&frame, cursor);
        DesktopSetCursor(frame.lastX, frame.lastY);
        FbwGetCursor(&cursor);
        int32_t targetX;
        int32_t targetY;
        FrameTarget(cursor, cursorWidth, cursorHeight, &targetX, &targetY);
        DrawNeedles(targetX, targetY);
        FbwPresent();
        DesktopSleep(framePause);
    }
    return 0;
}
