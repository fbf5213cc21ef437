// The conversion of colour words into the pixel layouts of X visuals, without a display: each
// layout's pixels written out by hand, byte for byte, in both byte orders.
#include <gtest/gtest.h>

#include <vector>

#include "x11_pixels.h"

namespace {

const FbwXPixelLayout rgb565 = {0xF800, 0x07E0, 0x001F, 16, false};
const FbwXPixelLayout rgb555 = {0x7C00, 0x03E0, 0x001F, 16, false};
const FbwXPixelLayout words = {0xFF0000, 0x00FF00, 0x0000FF, 32, false};
const FbwXPixelLayout bgr24in32 = {0x0000FF, 0x00FF00, 0xFF0000, 32, false};
const FbwXPixelLayout packed24 = {0xFF0000, 0x00FF00, 0x0000FF, 24, false};
const FbwXPixelLayout rgb101010 = {0x3FF00000, 0x000FFC00, 0x000003FF, 32, false};

// The colours of the tests and, per layout, the pixel each must become.
const FbwColour colours[] = {0x000000, 0xFFFFFF, 0xFF0000,   0x00FF00,
                             0x0000FF, 0x123456, 0xAB969696, 0x07070F};

struct Case {
    const char* name;
    FbwXPixelLayout layout;
    uint32_t pixels[8];
};

const Case cases[] = {
    // 0x12 >> 3 = 2, 0x34 >> 2 = 13, 0x56 >> 3 = 10; 0x96 >> 3 = 18, 0x96 >> 2 = 37;
    // 0x07 keeps nothing in five bits and one bit in six.
    {"565", rgb565, {0x0000, 0xFFFF, 0xF800, 0x07E0, 0x001F, 0x11AA, 0x94B2, 0x0021}},
    {"555", rgb555, {0x0000, 0x7FFF, 0x7C00, 0x03E0, 0x001F, 0x08CA, 0x4A52, 0x0001}},
    {"24 in 32",
     words,
     {0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0x123456, 0x969696, 0x07070F}},
    {"24 in 32, blue high",
     bgr24in32,
     {0x000000, 0xFFFFFF, 0x0000FF, 0x00FF00, 0xFF0000, 0x563412, 0x969696, 0x0F0707}},
    {"24 packed",
     packed24,
     {0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0x123456, 0x969696, 0x07070F}},
    // Ten bits: the eight repeated downward (0x12 -> 0x048, 0x34 -> 0x0D0, 0x56 -> 0x159).
    {"30 in 32",
     rgb101010,
     {0x00000000, 0x3FFFFFFF, 0x3FF00000, 0x000FFC00, 0x000003FF, 0x04834159, 0x25A96A5A,
      0x01C0703C}},
};

// The pixels as they lie in memory: bytes of each, lowest first or highest first.
std::vector<unsigned char> Bytes(const uint32_t* pixels, int count, int bytes, bool msbFirst) {
    std::vector<unsigned char> out;
    for (int p = 0; p < count; ++p) {
        for (int i = 0; i < bytes; ++i) {
            const int byte = msbFirst ? bytes - 1 - i : i;
            out.push_back(static_cast<unsigned char>(pixels[p] >> (8 * byte)));
        }
    }
    return out;
}

TEST(FbwX11Pixels, EachLayoutGetsItsPixelsInEitherByteOrder) {
    for (const Case& c : cases) {
        for (bool msbFirst : {false, true}) {
            FbwXPixelLayout layout = c.layout;
            layout.msbFirst = msbFirst;
            ASSERT_TRUE(FbwXLayoutShowable(layout)) << c.name;
            const int bytes = layout.bitsPerPixel / 8;
            // One row of the eight colours, then the same again, in rows padded by 3 bytes
            // that must stay as they were.
            const int32_t width = 8;
            const size_t line = static_cast<size_t>(width * bytes + 3);
            std::vector<FbwColour> frame(colours, colours + 8);
            frame.insert(frame.end(), colours, colours + 8);
            std::vector<unsigned char> image(line * 2, 0xEE);
            FbwXConvertPixels(frame.data(), width, 2, layout, image.data(), line);
            const std::vector<unsigned char> want = Bytes(c.pixels, 8, bytes, msbFirst);
            for (size_t row = 0; row < 2; ++row) {
                const std::vector<unsigned char> got(image.begin() + row * line,
                                                     image.begin() + row * line + want.size());
                EXPECT_EQ(want, got)
                    << c.name << (msbFirst ? ", MSB first" : ", LSB first") << ", row " << row;
                for (size_t pad = want.size(); pad < line; ++pad) {
                    EXPECT_EQ(0xEE, image[row * line + pad]) << c.name << ", padding";
                }
            }
        }
    }
}

TEST(FbwX11Pixels, OnlyTheWordLayoutInTheHostsOrderGoesAsItIs) {
    EXPECT_TRUE(FbwXLayoutIsWords(words, false));
    EXPECT_FALSE(FbwXLayoutIsWords(words, true));
    FbwXPixelLayout msb = words;
    msb.msbFirst = true;
    EXPECT_TRUE(FbwXLayoutIsWords(msb, true));
    EXPECT_FALSE(FbwXLayoutIsWords(bgr24in32, false));
    EXPECT_FALSE(FbwXLayoutIsWords(packed24, false));
    EXPECT_FALSE(FbwXLayoutIsWords(rgb565, false));
}

TEST(FbwX11Pixels, LayoutsWithoutThreeSeparateChannelsAreRefused) {
    const FbwXPixelLayout refused[] = {
        {0, 0, 0, 8, false},                       // a colour map's pixels (PseudoColor)
        {0xE0, 0x1C, 0x03, 8, false},              // 8 bits a pixel
        {0xF800, 0x07E0, 0x001F, 15, false},       // no such pixel size
        {0xF800, 0x07E0, 0, 16, false},            // no blue
        {0xF800, 0x0FE0, 0x001F, 16, false},       // red and green overlap
        {0xF000, 0x07E0, 0x801F, 16, false},       // blue with a gap, over red's top bit
        {0xD800, 0x07E0, 0x001F, 16, false},       // red with a gap, apart from the others
        {0xF800, 0x07E0, 0x0015, 16, false},       // blue with two gaps
        {0xFF0000, 0x00FF00, 0x0000FF, 16, false}, // red outside the pixel
        {0xFF000000u, 0x00FF00, 0x0000FF, 24, false},
    };
    for (const FbwXPixelLayout& layout : refused) {
        EXPECT_FALSE(FbwXLayoutShowable(layout))
            << std::hex << layout.redMask << " " << layout.greenMask << " " << layout.blueMask
            << " " << std::dec << layout.bitsPerPixel;
    }
    const FbwXPixelLayout argb = {0xFF0000, 0x00FF00, 0x0000FF, 32, false};
    EXPECT_TRUE(FbwXLayoutShowable(argb));
}

TEST(FbwX11Pixels, ARowFitsOnlyAnImageOfTheLayoutsPixelSizeAndWideEnough) {
    EXPECT_TRUE(FbwXRowFits(rgb565, 16, 1400, 700));
    EXPECT_TRUE(FbwXRowFits(rgb565, 16, 1404, 700));
    EXPECT_FALSE(FbwXRowFits(rgb565, 16, 1398, 700));
    EXPECT_FALSE(FbwXRowFits(rgb565, 32, 2800, 700));
    EXPECT_TRUE(FbwXRowFits(packed24, 24, 2100, 700));
    EXPECT_FALSE(FbwXRowFits(packed24, 24, 2099, 700));
}

TEST(FbwX11Pixels, VisualClassesAreNamedAsXNamesThem) {
    EXPECT_STREQ("StaticGray", FbwXVisualClassName(0));
    EXPECT_STREQ("PseudoColor", FbwXVisualClassName(3));
    EXPECT_STREQ("TrueColor", FbwXVisualClassName(xTrueColor));
    EXPECT_STREQ("DirectColor", FbwXVisualClassName(5));
    EXPECT_STREQ("unknown", FbwXVisualClassName(6));
    EXPECT_STREQ("unknown", FbwXVisualClassName(-1));
}

} // namespace
