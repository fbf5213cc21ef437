// Lines and rectangles cut to X's 16-bit coordinates: kept exactly where they fit, cut where
// they leave the range, and never wrapped around.
#include "x11_coordinate_cut.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

struct LineCase {
    const char* what;
    int32_t x0, y0, x1, y1;
    int drawn;
    CutLine cut;
};

TEST(CutLineToRange, KeepsWhatFitsAndCutsWhatReachesBeyond) {
    const LineCase cases[] = {
        {"inside", 100, 130, 100, 100, 1, {100, 130, 100, 100}},
        {"on the edge of the range",
         -16383,
         16383,
         16383,
         -16383,
         1,
         {-16383, 16383, 16383, -16383}},
        {"a point: only its excluded end", 600, 600, 600, 600, 0, {}},
        {"a far point", INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX, 0, {}},
        {"to the far right", 100, 100, 5000000, 100, 1, {100, 100, 16383, 100}},
        {"from the far top left", -50000, -50000, 0, 0, 1, {-16383, -16383, 0, 0}},
        {"a slope, cut where it leaves", 0, 0, 40000, 20000, 1, {0, 0, 16383, 8192}},
        {"across the whole range", INT32_MIN, 0, INT32_MAX, 0, 1, {-16383, 0, 16383, 0}},
        {"the two far corners",
         INT32_MIN,
         INT32_MIN,
         INT32_MAX,
         INT32_MAX,
         1,
         {-16383, -16383, 16383, 16383}},
        {"wholly beyond, beside the range", 20000, -5, 30000, 5, 0, {}},
        {"wholly beyond, passing a corner", 16000, -17000, 17000, -16000, 0, {}},
        {"just inside, one pixel past", 16384, 0, 0, 0, 1, {16383, 0, 0, 0}},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.what);
        CutLine line = {1, 2, 3, 4};
        ASSERT_EQ(CutLineToRange(c.x0, c.y0, c.x1, c.y1, &line), c.drawn);
        if (c.drawn) {
            EXPECT_EQ(std::vector<int>({line.x0, line.y0, line.x1, line.y1}),
                      std::vector<int>({c.cut.x0, c.cut.y0, c.cut.x1, c.cut.y1}));
        }
    }
}

struct Box {
    int pen, x, y, width, height;
    bool operator==(const Box& o) const {
        return pen == o.pen && x == o.x && y == o.y && width == o.width && height == o.height;
    }
};

std::ostream& operator<<(std::ostream& os, const Box& b) {
    return os << (b.pen ? "pen(" : "brush(") << b.x << ", " << b.y << ", " << b.width << " x "
              << b.height << ")";
}

std::vector<Box> Plan(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    CutBox boxes[5];
    const int n = PlanRectangle(left, top, right, bottom, boxes);
    std::vector<Box> plan;
    for (int k = 0; k < n; ++k) {
        plan.push_back(Box{boxes[k].pen, boxes[k].x, boxes[k].y, boxes[k].width, boxes[k].height});
    }
    return plan;
}

TEST(PlanRectangle, FillsTheInsideThenFramesItWithoutItsRightAndBottomEdges) {
    const std::vector<Box> area = {{0, 0, 0, 1024, 768},
                                   {1, 0, 0, 1024, 1},
                                   {1, 0, 767, 1024, 1},
                                   {1, 0, 0, 1, 768},
                                   {1, 1023, 0, 1, 768}};
    EXPECT_EQ(Plan(0, 0, 1024, 768), area);
    EXPECT_EQ(Plan(1024, 768, 0, 0), area) << "corners in the other order";
    // A width and a height that differ stay apart.
    EXPECT_EQ(Plan(10, 20, 13, 120)[0], (Box{0, 10, 20, 3, 100}));
    // One pixel: its inside is all frame.
    EXPECT_EQ(
        Plan(5, 5, 6, 6),
        (std::vector<Box>{
            {0, 5, 5, 1, 1}, {1, 5, 5, 1, 1}, {1, 5, 5, 1, 1}, {1, 5, 5, 1, 1}, {1, 5, 5, 1, 1}}));
    EXPECT_TRUE(Plan(5, 5, 5, 100).empty()) << "no width";
    EXPECT_TRUE(Plan(5, 5, 100, 5).empty()) << "no height";
}

TEST(PlanRectangle, CutsToTheRangeAndLeavesOutWhatLiesBeyond) {
    EXPECT_EQ(Plan(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX),
              (std::vector<Box>{{0, -16383, -16383, 32767, 32767}}))
        << "every edge of the frame lies beyond the range";
    EXPECT_EQ(Plan(16000, 100, 20000, 200), (std::vector<Box>{{0, 16000, 100, 384, 100},
                                                              {1, 16000, 100, 384, 1},
                                                              {1, 16000, 199, 384, 1},
                                                              {1, 16000, 100, 1, 100}}));
    EXPECT_TRUE(Plan(20000, 0, 30000, 10).empty());
    EXPECT_TRUE(Plan(-30000, 0, -16383, 10).empty()) << "ends where the range begins";
}

} // namespace
