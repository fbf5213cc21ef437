// The X11 window side's translation of X events into the messages its hook sees, and the sizes
// and image layouts it accepts: plain tables, no display.
#include <gtest/gtest.h>

#include <cstdint>

#include "x11_events.h"
#include "x11_image.h"

namespace {

const uint64_t ownWindow = 0x400001;
const uint64_t protocolsAtom = 301;
const uint64_t deleteAtom = 302;
const FbwXWindowIds ids = {ownWindow, protocolsAtom, deleteAtom};

// X masks (X.h) as the events carry them.
const uint32_t shift = 1u << 0;
const uint32_t control = 1u << 2;
const uint32_t button1 = 1u << 8;
const uint32_t button2 = 1u << 9;
const uint32_t button3 = 1u << 10;

FbwXEvent Key(int type, uint32_t keysym, uint32_t keycode) {
    FbwXEvent event = {};
    event.type = type;
    event.keysym = keysym;
    event.keycode = keycode;
    return event;
}

FbwXEvent Pointer(int type, uint32_t button, uint32_t state, int32_t x, int32_t y) {
    FbwXEvent event = {};
    event.type = type;
    event.button = button;
    event.state = state;
    event.x = x;
    event.y = y;
    return event;
}

FbwXEvent Expose(int32_t count) {
    FbwXEvent event = {};
    event.type = xExpose;
    event.count = count;
    return event;
}

FbwXEvent Client(uint64_t type, int32_t format, uint64_t data0) {
    FbwXEvent event = {};
    event.type = xClientMessage;
    event.messageType = type;
    event.format = format;
    event.data0 = data0;
    return event;
}

FbwXEvent Destroyed(uint64_t window) {
    FbwXEvent event = {};
    event.type = xDestroyNotify;
    event.window = window;
    return event;
}

struct Case {
    const char* name;
    FbwXEvent event;
    bool hasMessage;
    FbwMessage message;
    uint32_t wParam;
    uint32_t lParam; // the 32 bits Win32 packs
    bool endProcess;
};

TEST(X11Events, EventsBecomeTheNearestWindowMessages) {
    const Case cases[] = {
        {"last exposure of a burst paints", Expose(0), true, 0x000F, 0, 0, false},
        {"earlier exposures do not", Expose(2), false, 0, 0, 0, false},
        // Keys: virtual key, repeat count 1, scan code = key code - 8 in bits 16-23, and the
        // previous-state and transition bits on release.
        {"letter down", Key(xKeyPress, 'a', 38), true, 0x0100, 'A', 0x001E0001, false},
        {"letter up", Key(xKeyRelease, 'a', 38), true, 0x0101, 'A', 0xC01E0001, false},
        {"last letter", Key(xKeyPress, 'z', 52), true, 0x0100, 'Z', 0x002C0001, false},
        {"digit", Key(xKeyPress, '7', 16), true, 0x0100, '7', 0x00080001, false},
        {"escape down", Key(xKeyPress, 0xFF1B, 9), true, 0x0100, 0x1B, 0x00010001, false},
        {"escape up", Key(xKeyRelease, 0xFF1B, 9), true, 0x0101, 0x1B, 0xC0010001, false},
        {"backspace", Key(xKeyPress, 0xFF08, 22), true, 0x0100, 0x08, 0x000E0001, false},
        {"tab", Key(xKeyPress, 0xFF09, 23), true, 0x0100, 0x09, 0x000F0001, false},
        {"return", Key(xKeyPress, 0xFF0D, 36), true, 0x0100, 0x0D, 0x001C0001, false},
        {"space", Key(xKeyPress, 0x20, 65), true, 0x0100, 0x20, 0x00390001, false},
        {"left", Key(xKeyPress, 0xFF51, 113), true, 0x0100, 0x25, 0x00690001, false},
        {"up", Key(xKeyPress, 0xFF52, 111), true, 0x0100, 0x26, 0x00670001, false},
        {"right", Key(xKeyPress, 0xFF53, 114), true, 0x0100, 0x27, 0x006A0001, false},
        {"down", Key(xKeyPress, 0xFF54, 116), true, 0x0100, 0x28, 0x006C0001, false},
        {"a key without a name here", Key(xKeyPress, 0xFFBE, 67), true, 0x0100, 0, 0x003B0001,
         false},
        {"upper-case symbol is no letter key", Key(xKeyPress, 'A', 38), true, 0x0100, 0, 0x001E0001,
         false},
        {"key code below 8 wraps within the scan byte", Key(xKeyPress, 'q', 7), true, 0x0100, 'Q',
         0x00FF0001, false},
        {"key code beyond a byte keeps its low byte", Key(xKeyPress, 'q', 300), true, 0x0100, 'Q',
         0x00240001, false},
        // Pointer: mouse-key flags from the masks, the point packed x low, y high.
        {"move with left button and shift", Pointer(xMotionNotify, 0, button1 | shift, 5, 7), true,
         0x0200, 0x0005, 0x00070005, false},
        {"move with the right button and control",
         Pointer(xMotionNotify, 0, button3 | control, 640, 399), true, 0x0200, 0x000A, 0x018F0280,
         false},
        {"move with the middle button", Pointer(xMotionNotify, 0, button2, 0, 0), true, 0x0200,
         0x0010, 0, false},
        {"move left of and above the window", Pointer(xMotionNotify, 0, 0, -1, -2), true, 0x0200, 0,
         0xFFFEFFFF, false},
        {"move beyond 16 bits", Pointer(xMotionNotify, 0, 0, 70000, 65536), true, 0x0200, 0,
         0x00001170, false},
        {"left press: the button's flag is on", Pointer(xButtonPress, 1, 0, 100, 200), true, 0x0201,
         0x0001, 0x00C80064, false},
        {"left release: the button's flag is off",
         Pointer(xButtonRelease, 1, button1 | control, 3, 4), true, 0x0202, 0x0008, 0x00040003,
         false},
        {"right press has no message", Pointer(xButtonPress, 3, 0, 1, 1), false, 0, 0, 0, false},
        {"wheel has no message", Pointer(xButtonRelease, 4, 0, 1, 1), false, 0, 0, 0, false},
        // The window manager's close request, and the window gone.
        {"close request", Client(protocolsAtom, 32, deleteAtom), true, 0x0010, 0, 0, true},
        {"another protocol", Client(protocolsAtom, 32, 999), false, 0, 0, 0, false},
        {"another message type", Client(998, 32, deleteAtom), false, 0, 0, 0, false},
        {"another format", Client(protocolsAtom, 8, deleteAtom), false, 0, 0, 0, false},
        {"own window destroyed", Destroyed(ownWindow), false, 0, 0, 0, true},
        {"another window destroyed", Destroyed(ownWindow + 1), false, 0, 0, 0, false},
        {"map notify and the rest", Pointer(19, 1, button1, 1, 1), false, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FbwXOutcome outcome = FbwTranslateXEvent(c.event, ids);
        EXPECT_EQ(c.hasMessage, outcome.hasMessage);
        EXPECT_EQ(c.message, outcome.message);
        EXPECT_EQ(c.wParam, static_cast<uint32_t>(outcome.wParam));
        EXPECT_EQ(c.lParam, static_cast<uint32_t>(outcome.lParam));
        EXPECT_EQ(c.endProcess, outcome.endProcess);
    }
}

#ifdef _WIN32
// The numbers are the real ones of the Windows headers.
TEST(X11Events, MessageNumbersAndKeysAreWin32s) {
    EXPECT_EQ(static_cast<FbwMessage>(WM_PAINT), wmPaint);
    EXPECT_EQ(static_cast<FbwMessage>(WM_CLOSE), wmClose);
    EXPECT_EQ(static_cast<FbwMessage>(WM_KEYDOWN), wmKeyDown);
    EXPECT_EQ(static_cast<FbwMessage>(WM_KEYUP), wmKeyUp);
    EXPECT_EQ(static_cast<FbwMessage>(WM_MOUSEMOVE), wmMouseMove);
    EXPECT_EQ(static_cast<FbwMessage>(WM_LBUTTONDOWN), wmLButtonDown);
    EXPECT_EQ(static_cast<FbwMessage>(WM_LBUTTONUP), wmLButtonUp);
    const struct {
        uint32_t keysym;
        FbwWParam virtualKey;
    } keys[] = {{0xFF08, VK_BACK},   {0xFF09, VK_TAB},   {0xFF0D, VK_RETURN},
                {0xFF1B, VK_ESCAPE}, {0x20, VK_SPACE},   {0xFF51, VK_LEFT},
                {0xFF52, VK_UP},     {0xFF53, VK_RIGHT}, {0xFF54, VK_DOWN}};
    for (const auto& key : keys) {
        EXPECT_EQ(key.virtualKey, FbwTranslateXEvent(Key(xKeyPress, key.keysym, 9), ids).wParam);
    }
    const FbwXOutcome move = FbwTranslateXEvent(
        Pointer(xMotionNotify, 0, button1 | button3 | shift | control | button2, 300, 20), ids);
    EXPECT_EQ(static_cast<FbwWParam>(MK_LBUTTON | MK_RBUTTON | MK_SHIFT | MK_CONTROL | MK_MBUTTON),
              move.wParam);
    EXPECT_EQ(MAKELPARAM(300, 20), move.lParam);
}
#endif

TEST(X11Image, SizesWithinXsSixteenBits) {
    const struct {
        int32_t width;
        int32_t height;
        bool fits;
    } cases[] = {{1, 1, true},      {640, 400, true},      {32767, 32767, true}, {32768, 1, false},
                 {1, 32768, false}, {0, 5, false},         {5, 0, false},        {-1, 5, false},
                 {5, -1, false},    {INT32_MIN, 1, false}, {INT32_MAX, 1, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(c.fits, FbwXSizeFits(c.width, c.height)) << c.width << " x " << c.height;
    }
}

TEST(X11Image, ImagesWithTheFramebuffersLayout) {
    const struct {
        int bitsPerPixel;
        int bytesPerLine;
        int32_t width;
        bool fits;
    } cases[] = {{32, 2560, 640, true},     {24, 1920, 640, false}, {32, 2564, 640, false},
                 {32, 2560, 641, false},    {32, 0, 0, false},      {32, -4, -1, false},
                 {32, 131068, 32767, true}, {16, 1280, 640, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(c.fits, FbwXImageFits(c.bitsPerPixel, c.bytesPerLine, c.width))
            << c.bitsPerPixel << " bits, " << c.bytesPerLine << " bytes a row, " << c.width
            << " wide";
    }
}

} // namespace
