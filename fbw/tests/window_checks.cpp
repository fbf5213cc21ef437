#include "window_checks.h"

#include <gtest/gtest.h>

#include <mutex>

namespace {

// The window thread outlives the tests: what it writes is never destroyed at exit.
std::mutex& hookLock = *new std::mutex;
std::vector<UINT>& hookedMessages = *new std::vector<UINT>;
std::thread::id hookThread;

} // namespace

void RecordMessage(HWND, UINT message, WPARAM, LPARAM) {
    std::lock_guard<std::mutex> hold(hookLock);
    hookedMessages.push_back(message);
    hookThread = std::this_thread::get_id();
}

bool Hooked(UINT message) {
    std::lock_guard<std::mutex> hold(hookLock);
    for (UINT m : hookedMessages) {
        if (m == message) {
            return true;
        }
    }
    return false;
}

std::thread::id HookThread() {
    std::lock_guard<std::mutex> hold(hookLock);
    return hookThread;
}

void ExpectRefused(const std::vector<Size>& sizes) {
    for (const Size& size : sizes) {
        EXPECT_EQ(0, FbwOpen("Refused", size.width, size.height, 150))
            << size.width << " x " << size.height;
        EXPECT_EQ(nullptr, window.load());
        EXPECT_EQ(nullptr, surface.pixels);
        EXPECT_EQ(0, fbWidth);
        EXPECT_EQ(0, fbHeight);
    }
}

void ExpectSecondOpenKeepsTheWindow(std::string (*caption)()) {
    HWND first = window.load();
    EXPECT_EQ(0, FbwOpen("Second", 300, 200, 0));
    EXPECT_EQ(first, window.load());
    EXPECT_EQ(windowWidth, fbWidth);
    EXPECT_EQ(windowHeight, fbHeight);
    EXPECT_EQ("Probe", caption());
    FbwSetTitleSuffix("frame 7");
    EXPECT_EQ("Second frame 7", caption());
    FbwSetTitleSuffix("");
    EXPECT_EQ("Second ", caption());
}

void ExpectOverlongTitleAndSuffixCut(std::string (*caption)()) {
    std::string title(150, 't');
    EXPECT_EQ(0, FbwOpen(title.c_str(), windowWidth, windowHeight, 150));
    std::string suffix(20000, 's');
    FbwSetTitleSuffix(suffix.c_str());
    EXPECT_EQ(std::string(99, 't') + " " + std::string(9999 - 100, 's'), caption());
}
