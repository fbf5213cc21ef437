#!/usr/bin/python3
"""Draws the needle frames the goldens show with the drawing's trigonometry replaced by exact
values rounded to the nearest double (fbw/bench/math_exact.cpp, libquadmath), and compares them
with the goldens pixel for pixel: the goldens must be what exact arithmetic draws. Needs g++,
libquadmath and Pillow (Debian's python3-pil). Run from anywhere: /usr/bin/python3
bench/exact_frames.py; it prints one line a golden and ends with status 1 on any difference."""
import os
import subprocess
import sys
import tempfile

from PIL import Image, ImageChops

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
GOLDENS = os.path.join(ROOT, "needlefield", "tests", "goldens")
# Each golden and the target its frame turns the needles toward: needle_frames.cpp's targets,
# and the still frame's, the middle of a 32 x 32 cursor at client (300, 250).
FRAMES = [("needle_frames/in_the_window", 412, 287), ("needle_frames/on_a_grid_point", 335, 335),
          ("needle_frames/three_pixels_from_a_grid_point", 203, 198),
          ("needle_frames/far_outside", 60000, -45000), ("needle_frames/on_the_first_tip", 12, 12),
          ("still", 316, 266)]

DRIVER = r"""
#include <cstdio>
#include <cstdlib>
#include <vector>
#include "fbw_window.h"
#include "frame.h"
#include "look.h"
int main(int argc, char** argv) {
    std::vector<FbwColour> pixels(static_cast<size_t>(framebufferWidth) * framebufferHeight);
    FbwAttachPixels(pixels.data(), framebufferWidth, framebufferHeight);
    FbwKeepOpenSettings(title, clearValue);
    FbwClear();
    DrawNeedles(std::atoi(argv[1]), std::atoi(argv[2]));
    std::FILE* file = std::fopen(argv[3], "wb");
    std::fprintf(file, "P6\n%d %d\n255\n", framebufferWidth, framebufferHeight);
    for (FbwColour colour : pixels) {
        const unsigned char rgb[3] = {static_cast<unsigned char>(colour >> 16),
                                      static_cast<unsigned char>(colour >> 8),
                                      static_cast<unsigned char>(colour)};
        std::fwrite(rgb, 1, 3, file);
    }
    return std::fclose(file) == 0 ? 0 : 1;
}
"""


def main():
    with tempfile.TemporaryDirectory() as folder:
        driver = os.path.join(folder, "driver.cpp")
        with open(driver, "w") as out:
            out.write(DRIVER)
        program = os.path.join(folder, "exact_frames")
        sources = [driver, "needlefield/frame.cpp", "fbw/src/draw.cpp",
                   "fbw/src/framebuffer.cpp", "fbw/bench/math_exact.cpp"]
        subprocess.run(["g++", "-std=c++17", "-O2", "-ffp-contract=off", "-Ifbw/include",
                        "-Ifbw/src", "-Ifbw/testing", "-Ineedlefield", "-o", program] + sources +
                       ["-lquadmath"], cwd=ROOT, check=True)
        differing = 0
        for name, x, y in FRAMES:
            frame = os.path.join(folder, "frame.ppm")
            subprocess.run([program, str(x), str(y), frame], check=True)
            golden_file = os.path.join(GOLDENS, name + ".png")
            with Image.open(frame) as drawn, Image.open(golden_file) as golden:
                box = ImageChops.difference(drawn.convert("RGB"), golden.convert("RGB")).getbbox()
                count = 0 if box is None else sum(
                    1 for p in ImageChops.difference(drawn.convert("RGB"),
                                                     golden.convert("RGB")).getdata()
                    if p != (0, 0, 0))
            print("%-45s %s" % (name, "same as exact" if count == 0
                                else "%d pixels differ" % count))
            differing += count != 0
    return 1 if differing else 0


if __name__ == "__main__":
    sys.exit(main())
