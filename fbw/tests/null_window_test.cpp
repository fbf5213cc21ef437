// The library as a program sees it, on the null window side: one window, the settings an open
// keeps even when it refuses, the caption, what a present shows, the cursor and the close.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fbw/draw.h"
#include "fbw/fbw.h"
#include "fbw/fbw_null.h"

namespace {

class NullWindow : public ::testing::Test {
  protected:
    void TearDown() override { FbwNullReset(); }
};

// Every word the window shows, after a present.
std::vector<FbwColour> Shown() {
    const FbwColour* pixels = FbwNullPixels();
    if (pixels == nullptr) {
        return {};
    }
    return std::vector<FbwColour>(pixels, pixels + static_cast<size_t>(FbwNullWidth()) *
                                                       static_cast<size_t>(FbwNullHeight()));
}

TEST_F(NullWindow, RefusesSizesWithoutPixelMemory) {
    const struct {
        int32_t width;
        int32_t height;
    } sizes[] = {{0, 0}, {0, 700}, {-1, 10}, {10, -1}, {40000, 10}, {10, 40000}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(testing::Message() << size.width << " x " << size.height);
        EXPECT_EQ(0, FbwOpen("Refused", size.width, size.height, 150));
        EXPECT_EQ("no window can be " + std::to_string(size.width) + " x " +
                      std::to_string(size.height) + " pixels",
                  std::string(FbwOpenFailure()));
        EXPECT_EQ(nullptr, FbwNullPixels());
        FbwPutPixel(0, 0, 1); // no memory: nothing to write
        FbwClear();
    }
}

// Without a window there is no caption to set: a suffix then leaves none, and the window opened
// after it shows its title alone.
TEST_F(NullWindow, ASuffixWithoutAWindowSetsNoCaption) {
    FbwSetTitleSuffix("early");
    EXPECT_STREQ("", FbwNullCaption());
    FbwOpen("Refused", 0, 0, 150);
    FbwSetTitleSuffix("refused");
    EXPECT_STREQ("", FbwNullCaption());
    ASSERT_EQ(1, FbwOpen("Probe", 5, 3, 150));
    EXPECT_STREQ("Probe", FbwNullCaption());
}

// A second open opens nothing and keeps the window's caption, yet its title and clear byte are
// the ones the next suffix and the next clear use; an empty suffix still gets its blank.
TEST_F(NullWindow, SecondOpenKeepsTheWindowButTakesItsTitleAndClearByte) {
    FbwOpen("Refused", 0, 0, 0);
    ASSERT_EQ(1, FbwOpen("Probe", 5, 3, 150));
    EXPECT_STREQ("", FbwOpenFailure()); // an earlier refusal's reason is gone
    EXPECT_STREQ("Probe", FbwNullCaption());
    FbwClear();
    FbwPresent();
    EXPECT_EQ(std::vector<FbwColour>(15, 0x96969696u), Shown());

    EXPECT_EQ(0, FbwOpen("Second", 9, 9, 511));
    EXPECT_STREQ("a window is already open", FbwOpenFailure());
    EXPECT_EQ(5, FbwNullWidth());
    EXPECT_EQ(3, FbwNullHeight());
    EXPECT_STREQ("Probe", FbwNullCaption());
    FbwSetTitleSuffix("frame 7");
    EXPECT_STREQ("Second frame 7", FbwNullCaption());
    FbwSetTitleSuffix("");
    EXPECT_STREQ("Second ", FbwNullCaption());
    FbwClear();
    FbwPresent();
    EXPECT_EQ(std::vector<FbwColour>(15, 0xFFFFFFFFu), Shown());
}

// Only the clear value's low byte counts, in every byte of every pixel.
TEST_F(NullWindow, ClearUsesTheLowByteOfTheClearValue) {
    const struct {
        int32_t clear;
        FbwColour word;
    } cases[] = {{150, 0x96969696u}, {511, 0xFFFFFFFFu}, {0, 0u}, {-2, 0xFEFEFEFEu}};
    ASSERT_EQ(1, FbwOpen("Grey", 4, 2, 7));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clear);
        FbwOpen("Grey", 4, 2, c.clear); // refused, but the clear byte is kept
        FbwClear();
        FbwPresent();
        EXPECT_EQ(std::vector<FbwColour>(8, c.word), Shown());
    }
}

// The window shows what the last present copied, the top byte of a colour word included; what
// was drawn after it waits for the next present.
TEST_F(NullWindow, PresentShowsTheFrameAsItWasThen) {
    ASSERT_EQ(1, FbwOpen("Frames", 3, 2, 0));
    EXPECT_EQ(0, FbwNullPresents());
    FbwPutPixel(2, 1, 0xAB123456);
    FbwPutPixel(3, 1, 0xFFFFFF); // clipped
    FbwPresent();
    EXPECT_EQ(1, FbwNullPresents());
    EXPECT_EQ((std::vector<FbwColour>{0, 0, 0, 0, 0, 0xAB123456}), Shown());
    DrawGradientLine(0, 0, 2, 0, 0x0000FF, 0x0000FF);
    EXPECT_EQ((std::vector<FbwColour>{0, 0, 0, 0, 0, 0xAB123456}), Shown());
    FbwPresent();
    EXPECT_EQ(2, FbwNullPresents());
    EXPECT_EQ((std::vector<FbwColour>{0xFF, 0xFF, 0xFF, 0, 0, 0xAB123456}), Shown());
}

TEST_F(NullWindow, CursorIsWhereTheTestPutsIt) {
    ASSERT_EQ(1, FbwOpen("Cursor", 3, 2, 0));
    const FbwPoint places[] = {{0, 0}, {100, 230}, {-10, -30}, {900, 800}};
    for (const FbwPoint& place : places) {
        FbwNullSetCursor(place.x, place.y);
        FbwPoint point = {-1, -1};
        FbwGetCursor(&point);
        EXPECT_EQ(place.x, point.x);
        EXPECT_EQ(place.y, point.y);
    }
}

// Closing the window ends the process with status 0, whatever the program is doing.
TEST(NullWindowDeathTest, CloseEndsTheProcessWithStatus0) {
    EXPECT_EXIT(
        {
            FbwOpen("Closed", 3, 2, 0);
            FbwNullClose();
        },
        testing::ExitedWithCode(0), "");
}

} // namespace
