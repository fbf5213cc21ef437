// X11 port logic without a display: plain code, built and tested on every target.
// The framebuffer's 0x00RRGGBB words in a server's own pixel layout: which layouts the window
// side can show, and the conversion a present makes where the layout is not the words' own.
#pragma once

#include <cstddef>
#include <cstdint>

#include "fbw/fbw.h"

// A visual's pixels as an image of it holds them: where each channel's bits are, how many
// bits a pixel takes in memory and in which byte order.
struct FbwXPixelLayout {
    uint32_t redMask;
    uint32_t greenMask;
    uint32_t blueMask;
    int bitsPerPixel;
    bool msbFirst;
};

// X protocol visual classes (fixed by the protocol, as Xlib's X.h numbers them).
const int xTrueColor = 4;

// True when the layout's pixels can be made from colour words: 16, 24 or 32 bits a pixel and
// three non-empty channels, each a run of adjacent bits, apart from each other, inside the pixel.
bool FbwXLayoutShowable(const FbwXPixelLayout& layout);

// True when the colour words are the layout's pixels as they are: 32 bits, 0x00RRGGBB, in the
// host's byte order. Then the pixel memory goes to the server with no conversion.
bool FbwXLayoutIsWords(const FbwXPixelLayout& layout, bool hostMsbFirst);

// An image of the layout has room for a row of width pixels in bytesPerLine.
bool FbwXRowFits(const FbwXPixelLayout& layout, int bitsPerPixel, int bytesPerLine, int32_t width);

// Writes width x height colour words (row stride width) as pixels of a showable layout into
// image, whose rows are bytesPerLine apart. A channel of fewer than 8 bits keeps the colour's
// top bits; a wider one repeats the colour's bits downward, so white stays white.
void FbwXConvertPixels(const FbwColour* pixels, int32_t width, int32_t height,
                       const FbwXPixelLayout& layout, unsigned char* image, size_t bytesPerLine);

// The name of an X visual class ("PseudoColor", "TrueColor", ...), "unknown" for none.
const char* FbwXVisualClassName(int visualClass);
