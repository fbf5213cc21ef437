// The desktop the Wayland window side stands in for, without a compositor: how the user's
// motion moves the program's pointer, the keys' state between two questions, and the arrow's
// picture that the process tests find the pointer by.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "wayland_desktop.h"

namespace {

FbwDesktopPointer At(int32_t x, int32_t y, int32_t width = 1280, int32_t height = 1024) {
    FbwDesktopPointer pointer = {};
    FbwDesktopScreen(&pointer, width, height);
    FbwDesktopPlace(&pointer, x, y);
    return pointer;
}

TEST(WaylandDesktopPointer, PlainMotionMovesByTheWholePixelsTheUsersPointerMoved) {
    FbwDesktopPointer pointer = At(350, 350);
    // Entering moves nothing, whatever the window position.
    FbwDesktopMotion(&pointer, 600.0, 20.0);
    EXPECT_EQ(350, pointer.x);
    EXPECT_EQ(350, pointer.y);
    FbwDesktopMotion(&pointer, 640.0, 45.0);
    EXPECT_EQ(390, pointer.x);
    EXPECT_EQ(375, pointer.y);
    // Fractions of a pixel count once they make a whole one.
    FbwDesktopMotion(&pointer, 640.5, 45.75);
    FbwDesktopMotion(&pointer, 641.25, 44.5);
    EXPECT_EQ(391, pointer.x);
    EXPECT_EQ(374, pointer.y);
    // Leaving the window and entering it elsewhere moves nothing either.
    FbwDesktopLetGo(&pointer);
    FbwDesktopMotion(&pointer, 10.0, 10.0);
    EXPECT_EQ(391, pointer.x);
    EXPECT_EQ(374, pointer.y);
    FbwDesktopAnchor(&pointer, 100.0, 100.0);
    FbwDesktopMotion(&pointer, 90.0, 130.0);
    EXPECT_EQ(381, pointer.x);
    EXPECT_EQ(404, pointer.y);
}

TEST(WaylandDesktopPointer, RelativeMotionKeepsWhatIsLeftOfAPixel) {
    struct Case {
        std::vector<double> steps; // the same on both axes, x positive and y negated
        int32_t moved;
    };
    const Case cases[] = {
        {{0.4, 0.4}, 0},
        {{0.4, 0.4, 0.4}, 1},
        {{30.0}, 30},
        {{-0.75, -0.75}, -1},
        {{0.5, -0.5, 0.5, -0.5, 0.5}, 0},
        {{7.25, 7.25, 7.25, 7.25}, 29},
    };
    for (const Case& c : cases) {
        FbwDesktopPointer pointer = At(500, 500);
        for (double step : c.steps) {
            FbwDesktopRelative(&pointer, step, -step);
        }
        EXPECT_EQ(500 + c.moved, pointer.x) << c.steps.size() << " steps";
        EXPECT_EQ(500 - c.moved, pointer.y) << c.steps.size() << " steps";
    }
}

TEST(WaylandDesktopPointer, StaysOnTheScreenWithNoOverflow) {
    const double huge = std::numeric_limits<double>::max();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    FbwDesktopPointer pointer = At(5000, -20);
    EXPECT_EQ(1279, pointer.x);
    EXPECT_EQ(0, pointer.y);
    FbwDesktopRelative(&pointer, -huge, huge);
    EXPECT_EQ(0, pointer.x);
    EXPECT_EQ(1023, pointer.y);
    FbwDesktopRelative(&pointer, nan, 1.0);
    FbwDesktopRelative(&pointer, 1.0, std::numeric_limits<double>::infinity());
    EXPECT_EQ(0, pointer.x);
    EXPECT_EQ(1023, pointer.y);
    // A smaller screen takes the pointer with it.
    FbwDesktopScreen(&pointer, 800, 600);
    EXPECT_EQ(599, pointer.y);
    // With no screen known, far places are kept, within reach of 32-bit arithmetic.
    FbwDesktopPointer free = At(0, 0, 0, 0);
    FbwDesktopPlace(&free, INT32_MIN, INT32_MAX);
    EXPECT_GT(free.x, INT32_MIN / 2);
    EXPECT_LT(free.y, INT32_MAX / 2);
    EXPECT_LT(free.x, -1000000);
    EXPECT_GT(free.y, 1000000);
    for (int i = 0; i < 100; ++i) {
        FbwDesktopRelative(&free, -huge, huge);
        FbwDesktopAnchor(&free, 0.0, 0.0);
        FbwDesktopMotion(&free, -8388607.0, 8388607.0); // the compositor's widest coordinates
    }
    EXPECT_GT(free.x, INT32_MIN / 2);
    EXPECT_LT(free.y, INT32_MAX / 2);
}

TEST(WaylandDesktopKeys, APressCountsUntilAskedAHeldKeyUntilReleased) {
    const uint32_t escape = 0x1B;
    FbwDesktopKeys keys = {};
    EXPECT_FALSE(FbwDesktopKeyTaken(&keys, escape));
    // A tap between two questions counts once.
    FbwDesktopKey(&keys, escape, true);
    FbwDesktopKey(&keys, escape, false);
    EXPECT_TRUE(FbwDesktopKeyTaken(&keys, escape));
    EXPECT_FALSE(FbwDesktopKeyTaken(&keys, escape));
    // Held: every question until the release.
    FbwDesktopKey(&keys, escape, true);
    EXPECT_TRUE(FbwDesktopKeyTaken(&keys, escape));
    EXPECT_TRUE(FbwDesktopKeyTaken(&keys, escape));
    // The focus goes: the key is no longer down.
    FbwDesktopKeysUp(&keys);
    EXPECT_FALSE(FbwDesktopKeyTaken(&keys, escape));
    // Other keys are their own; codes past the table are nobody's.
    FbwDesktopKey(&keys, 'A', true);
    FbwDesktopKey(&keys, 0x1000, true);
    EXPECT_FALSE(FbwDesktopKeyTaken(&keys, escape));
    EXPECT_FALSE(FbwDesktopKeyTaken(&keys, 0x1000));
    EXPECT_TRUE(FbwDesktopKeyTaken(&keys, 'A'));
}

TEST(WaylandDesktopArrow, WhiteInsideABlackEdgeWithItsTipAtOneOne) {
    std::vector<uint32_t> pixels(fbwArrowSide * fbwArrowSide, 0x12345678);
    FbwDrawArrowImage(pixels.data(), fbwArrowSide);
    int white = 0;
    int first = -1; // the first black pixel, row by row: the tip
    for (int i = 0; i < fbwArrowSide * fbwArrowSide; ++i) {
        const uint32_t pixel = pixels[i];
        ASSERT_TRUE(pixel == 0 || pixel == 0xFF000000 || pixel == 0xFFFFFFFF) << i;
        white += pixel == 0xFFFFFFFF;
        if (pixel == 0xFF000000 && first < 0) {
            first = i;
        }
    }
    EXPECT_EQ(1 * fbwArrowSide + 1, first);
    EXPECT_GT(white, 50);
    // Every white pixel lies inside the edge: its four neighbours are white or black.
    for (int y = 1; y + 1 < fbwArrowSide; ++y) {
        for (int x = 1; x + 1 < fbwArrowSide; ++x) {
            if (pixels[y * fbwArrowSide + x] != 0xFFFFFFFF) {
                continue;
            }
            for (int n : {-1, 1, -fbwArrowSide, fbwArrowSide}) {
                EXPECT_NE(0u, pixels[y * fbwArrowSide + x + n]) << x << ", " << y;
            }
        }
    }
    EXPECT_EQ(0u, pixels[0]);
    EXPECT_EQ(0u, pixels[fbwArrowSide * fbwArrowSide - 1]);
}

} // namespace
