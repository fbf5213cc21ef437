// X events to Win32 window messages, for the hook of the X11 window side: each X event stands
// in for the Win32 message nearest to it.
#include "x11_events.h"

namespace {

// X modifier and button masks (X.h), and the Win32 mouse-key flags they become (MK_*).
const uint32_t xShiftMask = 1u << 0;
const uint32_t xControlMask = 1u << 2;
const uint32_t xButton1Mask = 1u << 8;
const uint32_t xButton2Mask = 1u << 9;
const uint32_t xButton3Mask = 1u << 10;
const FbwWParam mkLButton = 0x0001;
const FbwWParam mkRButton = 0x0002;
const FbwWParam mkShift = 0x0004;
const FbwWParam mkControl = 0x0008;
const FbwWParam mkMButton = 0x0010;

const uint32_t xButton1 = 1;
const int32_t xFormat32 = 32;

} // namespace

FbwWParam FbwKeysymVirtualKey(uint32_t keysym) {
    struct Named {
        uint32_t keysym;
        FbwWParam code;
    };
    static const Named named[] = {
        {0xFF08, 0x08}, // BackSpace
        {0xFF09, 0x09}, // Tab
        {0xFF0D, 0x0D}, // Return
        {0xFF1B, 0x1B}, // Escape
        {0x0020, 0x20}, // space
        {0xFF51, 0x25}, // Left
        {0xFF52, 0x26}, // Up
        {0xFF53, 0x27}, // Right
        {0xFF54, 0x28}, // Down
    };
    for (const Named& entry : named) {
        if (entry.keysym == keysym) {
            return entry.code;
        }
    }
    if (keysym >= 'a' && keysym <= 'z') {
        return 'A' + static_cast<FbwWParam>(keysym - 'a');
    }
    if (keysym >= '0' && keysym <= '9') {
        return static_cast<FbwWParam>(keysym);
    }
    return 0;
}

FbwLParam FbwPackPoint(int32_t x, int32_t y) {
    uint32_t low = static_cast<uint32_t>(x) & 0xFFFFu;
    uint32_t high = static_cast<uint32_t>(y) & 0xFFFFu;
    return static_cast<FbwLParam>(low | (high << 16));
}

namespace {

FbwWParam MouseKeys(uint32_t state) {
    FbwWParam keys = 0;
    keys |= (state & xButton1Mask) ? mkLButton : 0;
    keys |= (state & xButton3Mask) ? mkRButton : 0;
    keys |= (state & xShiftMask) ? mkShift : 0;
    keys |= (state & xControlMask) ? mkControl : 0;
    keys |= (state & xButton2Mask) ? mkMButton : 0;
    return keys;
}

FbwXOutcome Message(FbwMessage message, FbwWParam wParam, FbwLParam lParam) {
    FbwXOutcome outcome = {};
    outcome.hasMessage = true;
    outcome.message = message;
    outcome.wParam = wParam;
    outcome.lParam = lParam;
    return outcome;
}

} // namespace

FbwXOutcome FbwTranslateXEvent(const FbwXEvent& event, const FbwXWindowIds& ids) {
    FbwXOutcome none = {};
    switch (event.type) {
    case xExpose:
        // One paint per burst of exposures, after the last.
        return event.count == 0 ? Message(wmPaint, 0, 0) : none;
    case xKeyPress:
    case xKeyRelease: {
        const bool down = event.type == xKeyPress;
        const FbwWParam code = FbwKeysymVirtualKey(event.keysym);
        // Key data as Win32 gives it: repeat count 1, the scan code (the X key code less 8) in
        // bits 16-23, and for a release the previous-state and transition bits.
        const uint32_t scan = (event.keycode - 8u) & 0xFFu;
        const uint32_t flags = 1u | (scan << 16) | (down ? 0u : 0xC0000000u);
        return Message(down ? wmKeyDown : wmKeyUp, code, static_cast<FbwLParam>(flags));
    }
    case xMotionNotify:
        return Message(wmMouseMove, MouseKeys(event.state), FbwPackPoint(event.x, event.y));
    case xButtonPress:
    case xButtonRelease: {
        if (event.button != xButton1) {
            return none;
        }
        // The state is from before the event: the left button's flag is what it becomes.
        const bool down = event.type == xButtonPress;
        FbwWParam keys = MouseKeys(event.state);
        keys = down ? (keys | mkLButton) : (keys & ~mkLButton);
        return Message(down ? wmLButtonDown : wmLButtonUp, keys, FbwPackPoint(event.x, event.y));
    }
    case xClientMessage:
        if (event.messageType == ids.wmProtocols && event.format == xFormat32 &&
            event.data0 == ids.wmDeleteWindow) {
            // A window manager's close: the hook sees it, then the process ends.
            FbwXOutcome outcome = Message(wmClose, 0, 0);
            outcome.endProcess = true;
            return outcome;
        }
        return none;
    case xDestroyNotify:
        if (event.window == ids.window) {
            none.endProcess = true;
        }
        return none;
    default:
        return none;
    }
}
