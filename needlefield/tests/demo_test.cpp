// The demo's frame loop as the platform sees it: which calls it makes to the desktop and the
// window, in which order, and the pause after each frame. A desktop and a window side of the
// test's own record every call into one trace; the needles are drawn into a plain buffer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "demo.h"
#include "desktop.h"
#include "fbw_core.h"

namespace {

std::vector<std::string> trace;
std::vector<FbwColour> pixels;
int escapeQueries;
int escapeAtQuery; // the query that first reports ESC

void Record(const std::string& call) {
    trace.push_back(call);
}

} // namespace

int32_t DesktopCursorWidth() {
    return 32;
}
int32_t DesktopCursorHeight() {
    return 32;
}
void DesktopSetCursor(int32_t x, int32_t y) {
    Record("SetCursor " + std::to_string(x) + "," + std::to_string(y));
}
void DesktopGetCursor(POINT* point) {
    Record("GetCursor");
    point->x = 350;
    point->y = 350;
}
bool DesktopEscapePressed() {
    Record("Escape?");
    return ++escapeQueries >= escapeAtQuery;
}
void DesktopSleep(int32_t milliseconds) {
    Record("Sleep " + std::to_string(milliseconds));
}

int FbwOpen(const char* title, int32_t width, int32_t height, int32_t clear) {
    Record(std::string("Open ") + title + " " + std::to_string(width) + "x" +
           std::to_string(height) + " " + std::to_string(clear));
    FbwKeepOpenSettings(title, clear);
    pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    FbwAttachPixels(pixels.data(), width, height);
    return 1;
}
void FbwPresent() {
    Record("Present");
}
void FbwSetTitleSuffix(const char* suffix) {
    FbwComposeTitle(suffix);
}
void FbwGetCursor(POINT* point) {
    Record("ClientCursor");
    point->x = 340;
    point->y = 320;
}

namespace {

// Runs the demo until the given ESC query reports the key.
std::vector<std::string> RunDemo(int escapeAt) {
    trace.clear();
    escapeQueries = 0;
    escapeAtQuery = escapeAt;
    EXPECT_EQ(0, RunNeedleField());
    FbwDetachPixels();
    return trace;
}

// Every frame draws, presents and then pauses 30 milliseconds; ESC is asked for before each
// frame (and once before the window opens, to forget a press from before the start). The
// window's title, size and grey, the start position and the pause are written out here on
// purpose, as users see them: the one check that look.h still holds them.
TEST(NeedleFieldDemo, EachFramePresentsThenPauses30Milliseconds) {
    const std::vector<std::string> frame = {"Escape?",      "GetCursor", "SetCursor 364,364",
                                            "ClientCursor", "Present",   "Sleep 30"};
    std::vector<std::string> expected = {"Escape?", "SetCursor 350,350",
                                         "Open TitleQZ 700x700 150"};
    expected.insert(expected.end(), frame.begin(), frame.end());
    expected.push_back("Escape?");
    EXPECT_EQ(expected, RunDemo(3));

    // Two more frames: each one pauses once, after its present, and the pause is 30 ms.
    std::vector<std::string> three = RunDemo(5);
    int presents = 0;
    for (size_t i = 0; i < three.size(); ++i) {
        if (three[i].rfind("Sleep", 0) == 0) {
            ASSERT_GT(i, 0u);
            EXPECT_EQ("Present", three[i - 1]);
            EXPECT_EQ("Sleep 30", three[i]);
        }
        if (three[i] == "Present") {
            ++presents;
            ASSERT_LT(i + 1, three.size());
            EXPECT_EQ("Sleep 30", three[i + 1]);
        }
    }
    EXPECT_EQ(3, presents);
}

} // namespace
