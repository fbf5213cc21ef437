// The platform's clock and pause as the colony's birth lines show them: milliseconds of wall
// time, whatever unit the platform counts in.
#include <gtest/gtest.h>

#include "threads.h"

namespace {

TEST(Clock, CountsMillisecondsOfWallTime) {
    const long before = Clock();
    SleepMs(300);
    const long after = Clock();
    // A pause never ends early; a loaded machine may add to it, but not ten times over.
    EXPECT_GE(after - before, 300);
    EXPECT_LT(after - before, 3000);
}

TEST(Clock, StartsNearZeroWithTheProcess) {
    const long now = Clock();
    EXPECT_GE(now, 0);
    EXPECT_LT(now, 30000) << "not the time since the process started, in milliseconds";
}

} // namespace
