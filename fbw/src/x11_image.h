// X11 port logic without a display: plain code, built and tested on every target.
// The framebuffer as an X image: which sizes an X window and image can have, and whether an
// image Xlib made has the framebuffer's own layout.
#pragma once

#include <cstdint>

// Width and height fit X's 16-bit signed sizes and the pixel memory fits the address space.
bool FbwXSizeFits(int32_t width, int32_t height);

// 32 bits a pixel and rows of exactly width words, as the framebuffer is laid out: then the
// pixel memory goes to the server as it is.
bool FbwXImageFits(int bitsPerPixel, int bytesPerLine, int32_t width);
