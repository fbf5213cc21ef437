// The X11 desktop port's reading of the server's answers: the pointer image's side and the
// keymap's bits.
#include <gtest/gtest.h>

#include <cstring>

#include "x11_cursor_keymap.h"

namespace {

TEST(CursorKeymap, CursorSideFromTheResourceElseTheServerElse32) {
    const struct {
        const char* resource;
        bool queried;
        unsigned int width;
        unsigned int height;
        int32_t wide;
        int32_t tall;
    } cases[] = {
        {"48", true, 64, 64, 48, 48},  // the user's setting first
        {"48px", false, 0, 0, 48, 48}, // its leading number
        {"1024", true, 16, 16, 1024, 1024},
        {"1025", true, 64, 40, 64, 40}, // too big: the server's best size
        {"0", true, 64, 40, 64, 40},    // no size
        {"-24", true, 64, 40, 64, 40},
        {"big", true, 64, 40, 64, 40},
        {nullptr, true, 32, 32, 32, 32},
        {nullptr, true, 64, 40, 64, 40},  // width and height each from their own answer
        {nullptr, false, 64, 40, 32, 32}, // no answer
        {nullptr, true, 0, 40, 32, 32},   // an answer without a size
        {nullptr, true, 64, 2000, 32, 32},
        {"", false, 0, 0, 32, 32},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.resource ? c.resource : "(none)") << ", " << c.queried
                                        << " " << c.width << " x " << c.height);
        EXPECT_EQ(c.wide, CursorSide(c.resource, c.queried, c.width, c.height, true));
        EXPECT_EQ(c.tall, CursorSide(c.resource, c.queried, c.width, c.height, false));
    }
}

TEST(CursorKeymap, KeymapHoldsOneBitPerKeyCode) {
    char keys[32];
    std::memset(keys, 0, sizeof keys);
    keys[1] = 0x02;                     // code 9 (ESC on most keyboards)
    keys[0] = 0x01;                     // code 0, which is no key
    keys[31] = static_cast<char>(0x80); // code 255
    const struct {
        unsigned int code;
        bool held;
    } cases[] = {{9, true},  {8, false},  {10, false},  {1, false},
                 {0, false}, {255, true}, {254, false}, {256, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(c.held, KeymapHolds(keys, c.code)) << "code " << c.code;
    }
}

} // namespace
