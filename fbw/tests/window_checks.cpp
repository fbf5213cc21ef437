#include "window_checks.h"

#include <gtest/gtest.h>

#include <mutex>

namespace {

// The window thread outlives the tests: what it writes is never destroyed at exit.
std::mutex& hookLock = *new std::mutex;
std::vector<FbwMessage>& hookedMessages = *new std::vector<FbwMessage>;
std::thread::id hookThread;

} // namespace

void RecordMessage(FbwHandle, FbwMessage message, FbwWParam, FbwLParam) {
    std::lock_guard<std::mutex> hold(hookLock);
    hookedMessages.push_back(message);
    hookThread = std::this_thread::get_id();
}

bool Hooked(FbwMessage message) {
    std::lock_guard<std::mutex> hold(hookLock);
    for (FbwMessage m : hookedMessages) {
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

void ExpectRefused(const std::vector<Size>& sizes, bool (*windowExists)()) {
    for (const Size& size : sizes) {
        EXPECT_EQ(0, FbwOpen("Refused", size.width, size.height, 150))
            << size.width << " x " << size.height;
        EXPECT_STRNE("", FbwOpenFailure()) << size.width << " x " << size.height;
        EXPECT_FALSE(windowExists());
        EXPECT_EQ(nullptr, FbwPixels());
        EXPECT_EQ(0, FbwWidth());
        EXPECT_EQ(0, FbwHeight());
    }
}

void ExpectSecondOpenKeepsTheWindow(std::string (*caption)(), bool (*windowExists)()) {
    FbwColour* first = FbwPixels();
    EXPECT_EQ(0, FbwOpen("Second", 300, 200, 0));
    EXPECT_STREQ("a window is already open", FbwOpenFailure());
    EXPECT_TRUE(windowExists());
    EXPECT_EQ(first, FbwPixels());
    EXPECT_EQ(windowWidth, FbwWidth());
    EXPECT_EQ(windowHeight, FbwHeight());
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
