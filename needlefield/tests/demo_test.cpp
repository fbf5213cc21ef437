// The demo's frame loop as the platform sees it: which calls it makes to the desktop and the
// window, in which order, and the pause after each frame. A desktop of the test's own and the
// null window side record every call into one trace; the needles are drawn into the null
// side's buffer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "demo.h"
#include "desktop.h"
#include "fbw/fbw_null.h"

namespace {

std::vector<std::string> trace;
int escapeQueries;
int escapeAtQuery; // the query that first reports ESC
int presented;     // frames the window showed in the last run

void Record(const std::string& call) {
    trace.push_back(call);
}

void RecordWindowCall(const char* call) {
    Record(call);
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
void DesktopGetCursor(FbwPoint* point) {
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

namespace {

// Runs the demo until the given ESC query reports the key.
std::vector<std::string> RunDemo(int escapeAt) {
    trace.clear();
    escapeQueries = 0;
    escapeAtQuery = escapeAt;
    FbwNullSetCursor(340, 320);
    FbwNullWatch(RecordWindowCall);
    EXPECT_EQ(0, RunNeedleField());
    presented = FbwNullPresents();
    FbwNullReset();
    return trace;
}

// Every frame draws, presents and then pauses 30 milliseconds; ESC is asked for before each
// frame (and once before the window opens, to forget a press from before the start). The
// window's title, size and grey, the start position and the pause are written out here on
// purpose, as users see them: the one check that look.h still holds them.
TEST(NeedleFieldDemo, EachFramePresentsThenPauses30Milliseconds) {
    const std::vector<std::string> frame = {"Escape?",      "GetCursor",  "SetCursor 364,364",
                                            "FbwGetCursor", "FbwPresent", "Sleep 30"};
    std::vector<std::string> expected = {"Escape?", "SetCursor 350,350",
                                         "FbwOpen TitleQZ 700 700 150"};
    expected.insert(expected.end(), frame.begin(), frame.end());
    expected.push_back("Escape?");
    EXPECT_EQ(expected, RunDemo(3));

    // Two more frames: each one pauses once, after its present, and the pause is 30 ms.
    std::vector<std::string> three = RunDemo(5);
    int presents = 0;
    for (size_t i = 0; i < three.size(); ++i) {
        if (three[i].rfind("Sleep", 0) == 0) {
            ASSERT_GT(i, 0u);
            EXPECT_EQ("FbwPresent", three[i - 1]);
            EXPECT_EQ("Sleep 30", three[i]);
        }
        if (three[i] == "FbwPresent") {
            ++presents;
            ASSERT_LT(i + 1, three.size());
            EXPECT_EQ("Sleep 30", three[i + 1]);
        }
    }
    EXPECT_EQ(3, presents);
    EXPECT_EQ(3, presented);
}

// A window it cannot open ends the demo before its first frame with one line saying why, as the
// window side gave the reason, and status 1.
TEST(NeedleFieldDemo, AWindowItCannotOpenIsReportedWithTheWindowSidesReason) {
    ASSERT_EQ(1, FbwOpen("Taken", 3, 2, 0)); // the one window there can be
    trace.clear();
    escapeQueries = 0;
    escapeAtQuery = 1000;
    testing::internal::CaptureStderr();
    const int status = RunNeedleField();
    EXPECT_EQ("needlefield: cannot open the window: a window is already open\n",
              testing::internal::GetCapturedStderr());
    EXPECT_EQ(1, status);
    EXPECT_EQ(0, FbwNullPresents());
    FbwNullReset();
}

} // namespace
