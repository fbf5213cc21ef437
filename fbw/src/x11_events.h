// X11 port logic without a display: plain code, built and tested on every target.
// What the X11 window side makes of the events its window receives: the Win32 messages the
// hook sees for them and whether the process ends; plain values in and out.
#pragma once

#include <cstdint>

#include "fbw_window.h"

// X protocol event types (fixed by the protocol, as Xlib's X.h numbers them).
const int xKeyPress = 2;
const int xKeyRelease = 3;
const int xButtonPress = 4;
const int xButtonRelease = 5;
const int xMotionNotify = 6;
const int xExpose = 12;
const int xDestroyNotify = 17;
const int xClientMessage = 33;

// One X event, as far as the translation reads it; fields a type does not use stay zero.
struct FbwXEvent {
    int type;             // xKeyPress ... xClientMessage, or any other type (ignored)
    uint32_t keysym;      // keys: the key's first symbol (XLookupKeysym, index 0)
    uint32_t keycode;     // keys: the server's key code (8 and up)
    uint32_t state;       // keys, motion, buttons: modifier and button masks before the event
    uint32_t button;      // buttons: 1 left, 2 middle, 3 right, 4 and up wheels and others
    int32_t x;            // motion, buttons: position in the window
    int32_t y;            //
    int32_t count;        // expose: how many expose events of the same burst still follow
    uint64_t window;      // destroy: the window destroyed
    uint64_t messageType; // client message: its type atom, format and first datum
    int32_t format;       //
    uint64_t data0;       //
};

// What identifies the window side's own window and its close request.
struct FbwXWindowIds {
    uint64_t window;
    uint64_t wmProtocols;    // the WM_PROTOCOLS atom
    uint64_t wmDeleteWindow; // the WM_DELETE_WINDOW atom
};

struct FbwXOutcome {
    bool hasMessage; // hand message, wParam and lParam to the hook
    FbwMessage message;
    FbwWParam wParam;
    FbwLParam lParam;
    bool endProcess; // the window is closed or gone: end the process (after the message)
};

// Key symbols (keysymdef.h; xkbcommon's are the same numbers) to Win32 virtual-key codes: the
// few keys with a name in the table, letters and digits; every other key is 0.
FbwWParam FbwKeysymVirtualKey(uint32_t keysym);

// Window coordinates packed as Win32 does (MAKELPARAM): x in the low word, y in the high word,
// each cut to 16 bits; the 32-bit word is not sign-extended where FbwLParam is wider.
FbwLParam FbwPackPoint(int32_t x, int32_t y);

FbwXOutcome FbwTranslateXEvent(const FbwXEvent& event, const FbwXWindowIds& ids);
