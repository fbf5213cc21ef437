// What the tests of both window sides check the same way: a hook that records the messages it
// sees, the refusal of sizes without pixel memory, and the captions of a second open and of
// overlong texts. Each side's test finds its window and reads its caption in its own way; the
// pixel memory is what the side installed in the core (fbw_window.h).
#pragma once

#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "fbw_window.h"

// The tests' window: wider than high, so that width and height cannot change places unnoticed.
const int32_t windowWidth = 640;
const int32_t windowHeight = 400;

// A hook that records every message and the thread it ran on, under a lock (the window thread
// writes, the test reads).
void RecordMessage(FbwHandle window, FbwMessage message, FbwWParam wParam, FbwLParam lParam);
bool Hooked(FbwMessage message);
std::thread::id HookThread();

struct Size {
    int32_t width;
    int32_t height;
};

// FbwOpen refuses each size at once, and no window (as the side finds its own) or pixel memory
// is left.
void ExpectRefused(const std::vector<Size>& sizes, bool (*windowExists)());

// A second FbwOpen keeps the window (and the caption until the next suffix) but takes its
// title; an empty suffix still gets its blank. The window is open with the title "Probe".
void ExpectSecondOpenKeepsTheWindow(std::string (*caption)(), bool (*windowExists)());

// A title and a suffix too long for their buffers are cut, never overrun.
void ExpectOverlongTitleAndSuffixCut(std::string (*caption)());
