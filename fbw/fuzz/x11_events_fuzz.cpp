// The X11 window side's translation of any X event into the hook's message: no undefined
// behaviour, and every outcome one the window side can give.
//
// Input: the event's fields in the order FbwXEvent declares them, then the window's ids. The
// type is taken modulo 40 (X's event types run to 35), so that every kind is near.
#include <cstdint>
#include <cstdlib>

#include "fuzz_bytes.h"
#include "x11_events.h"

namespace {

void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

bool IsVirtualKey(FbwWParam code) {
    const FbwWParam named[] = {0, 0x08, 0x09, 0x0D, 0x1B, 0x20, 0x25, 0x26, 0x27, 0x28};
    for (FbwWParam n : named) {
        if (code == n) {
            return true;
        }
    }
    return (code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9');
}

uint32_t Packed(int32_t x, int32_t y) {
    return (static_cast<uint32_t>(x) & 0xFFFFu) | (static_cast<uint32_t>(y) & 0xFFFFu) << 16;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzBytes bytes = {data, size, 0};
    FbwXEvent event = {};
    event.type = static_cast<int>(Take<uint8_t>(&bytes) % 40);
    event.keysym = Take<uint32_t>(&bytes);
    event.keycode = Take<uint32_t>(&bytes);
    event.state = Take<uint32_t>(&bytes);
    event.button = Take<uint32_t>(&bytes);
    event.x = Take<int32_t>(&bytes);
    event.y = Take<int32_t>(&bytes);
    event.count = Take<int32_t>(&bytes);
    event.window = Take<uint64_t>(&bytes);
    event.messageType = Take<uint64_t>(&bytes);
    event.format = Take<int32_t>(&bytes);
    event.data0 = Take<uint64_t>(&bytes);
    FbwXWindowIds ids;
    ids.window = Take<uint64_t>(&bytes);
    ids.wmProtocols = Take<uint64_t>(&bytes);
    ids.wmDeleteWindow = Take<uint64_t>(&bytes);

    const FbwXOutcome outcome = FbwTranslateXEvent(event, ids);
    const uint32_t lParam = static_cast<uint32_t>(outcome.lParam);
    const bool key = event.type == xKeyPress || event.type == xKeyRelease;
    const bool closeRequest = event.type == xClientMessage &&
                              event.messageType == ids.wmProtocols && event.format == 32 &&
                              event.data0 == ids.wmDeleteWindow;

    Check(outcome.endProcess ==
          (closeRequest || (event.type == xDestroyNotify && event.window == ids.window)));
    if (!outcome.hasMessage) {
        Check(outcome.message == 0 && outcome.wParam == 0 && outcome.lParam == 0);
        Check(!key && event.type != xMotionNotify && !closeRequest);
        return 0;
    }
    switch (outcome.message) {
    case wmPaint:
        Check(event.type == xExpose && event.count == 0);
        Check(outcome.wParam == 0 && lParam == 0);
        break;
    case wmClose:
        Check(closeRequest && outcome.wParam == 0 && lParam == 0);
        break;
    case wmKeyDown:
    case wmKeyUp:
        Check(event.type == (outcome.message == wmKeyDown ? xKeyPress : xKeyRelease));
        Check(IsVirtualKey(outcome.wParam));
        // Repeat count 1, the scan code, and the two top bits on release only.
        Check((lParam & 0xFFFFu) == 1);
        Check(((lParam >> 16) & 0xFFu) == ((event.keycode - 8u) & 0xFFu));
        Check((lParam & 0x3F000000u) == 0);
        Check((lParam >> 30) == (outcome.message == wmKeyUp ? 3u : 0u));
        break;
    case wmMouseMove:
    case wmLButtonDown:
    case wmLButtonUp:
        Check(outcome.message == wmMouseMove
                  ? event.type == xMotionNotify
                  : event.button == 1 &&
                        event.type ==
                            (outcome.message == wmLButtonDown ? xButtonPress : xButtonRelease));
        Check(lParam == Packed(event.x, event.y));
        Check((outcome.wParam & ~static_cast<FbwWParam>(0x1F)) == 0);
        if (outcome.message != wmMouseMove) {
            Check(((outcome.wParam & 1) != 0) == (outcome.message == wmLButtonDown));
        }
        break;
    default:
        Check(false); // a message the window side never gives
    }
    return 0;
}
