// What the tests of both window sides check the same way: a hook that records the messages it
// sees, the refusal of sizes without pixel memory, and the captions of a second open and of
// overlong texts. Each side's test reads its window's caption in its own way.
#pragma once

#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "fbw.h"

// The tests' window: wider than high, so that width and height cannot change places unnoticed.
const int32_t windowWidth = 640;
const int32_t windowHeight = 400;

// A hook that records every message and the thread it ran on, under a lock (the window thread
// writes, the test reads).
void RecordMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
bool Hooked(UINT message);
std::thread::id HookThread();

struct Size {
    int32_t width;
    int32_t height;
};

// FbwOpen refuses each size at once, and no window or pixel memory is left.
void ExpectRefused(const std::vector<Size>& sizes);

// A second FbwOpen keeps the window (and the caption until the next suffix) but takes its
// title; an empty suffix still gets its blank. The window is open with the title "Probe".
void ExpectSecondOpenKeepsTheWindow(std::string (*caption)());

// A title and a suffix too long for their buffers are cut, never overrun.
void ExpectOverlongTitleAndSuffixCut(std::string (*caption)());
