// One frame of the demo for a cursor the page's address gives (client coordinates: the page's
// arguments X and Y, then a caption suffix if a third is given), drawn by the demo's own frame code
// through the web window side and shown until ESC: what the browser tests compare with the goldens
// of the other builds, and with the frames of the running demo. The window's pointer messages
// are printed as the hook gets them ("hook MESSAGE X Y": the client point of lParam), for the
// tests of what the page hands the hook.
#include <emscripten.h>

#include <cstdio>
#include <cstdlib>

#include "desktop.h"
#include "fbw/fbw.h"
#include "frame.h"
#include "look.h"

namespace {

// The pointer's messages as every window side hands them to the hook: Win32's numbers.
const FbwMessage mouseMove = 0x0200;
const FbwMessage buttonDown = 0x0201;
const FbwMessage buttonUp = 0x0202;

void PrintPointer(FbwHandle, FbwMessage message, FbwWParam, FbwLParam lParam) {
    if (message == mouseMove || message == buttonDown || message == buttonUp) {
        std::printf("hook %u %d %d\n", static_cast<unsigned>(message),
                    static_cast<int>(lParam & 0xFFFF), static_cast<int>(lParam >> 16 & 0xFFFF));
        std::fflush(stdout);
    }
}

} // namespace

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
    FbwSetMessageHook(PrintPointer);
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
