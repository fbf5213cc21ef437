// One frame of the demo for a cursor the page's address gives (client coordinates: the page's
// arguments X and Y, then a caption suffix if a third is given), drawn by the demo's own frame code
// through the web window side and shown until ESC: what the browser tests compare with the goldens
// of the other builds, and with the frames of the running demo.
#include <emscripten.h>

#include <cstdio>
#include <cstdlib>

#include "desktop.h"
#include "fbw.h"
#include "frame.h"
#include "look.h"

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::fputs("needlefield_frame: usage: ?args=X,Y[,SUFFIX]\n", stderr);
        emscripten_force_exit(1);
    }
    FbwPoint cursor;
    cursor.x = static_cast<int32_t>(std::strtol(argv[1], nullptr, 10));
    cursor.y = static_cast<int32_t>(std::strtol(argv[2], nullptr, 10));
    if (!FbwOpen(title, framebufferWidth, framebufferHeight, clearValue)) {
        std::fputs("needlefield_frame: cannot open the window\n", stderr);
        emscripten_force_exit(1);
    }
    if (argc == 4) {
        FbwSetTitleSuffix(argv[3]);
    }
    DesktopEscapePressed();
    FbwClear();
    int32_t targetX;
    int32_t targetY;
    FrameTarget(cursor, DesktopCursorWidth(), DesktopCursorHeight(), &targetX, &targetY);
    DrawNeedles(targetX, targetY);
    FbwPresent();
    while (!DesktopEscapePressed()) {
        DesktopSleep(framePause);
    }
    emscripten_force_exit(0);
    return 0;
}
