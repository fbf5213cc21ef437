// Draws the demo's needles, exactly as a frame of the demo does, toward a few fixed targets,
// and writes each frame as a binary PPM file into the folder named on the command line, one
// name a line on standard output. The process test compares the frames with their goldens, in
// both builds: both must draw every pixel alike.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "fbw/fbw_null.h"
#include "frame.h"
#include "look.h"

namespace {

struct Target {
    const char* name;
    int32_t x;
    int32_t y;
};

// Anywhere in the window; exactly on a grid point; three pixels from a grid point (a needle
// shortened to the distance); far outside, beyond 32-bit squared distances; eight pixels up and
// left of the first needle, which then ends exactly on the target, x = 20 + 11 cos(acos(-8/11)):
// one ulp of acos or cos decides whether the tip truncates to 12 or to 11, and the Linux and
// Windows math libraries round those two ulps apart.
const Target targets[] = {{"in_the_window", 412, 287},
                          {"on_a_grid_point", 335, 335},
                          {"three_pixels_from_a_grid_point", 203, 198},
                          {"far_outside", 60000, -45000},
                          {"on_the_first_tip", 12, 12}};

// The frame the window shows, as a PPM file.
bool WritePpm(const std::string& path) {
    std::string ppm =
        "P6\n" + std::to_string(FbwNullWidth()) + " " + std::to_string(FbwNullHeight()) + "\n255\n";
    const FbwColour* pixels = FbwNullPixels();
    const size_t count = static_cast<size_t>(FbwNullWidth()) * static_cast<size_t>(FbwNullHeight());
    for (size_t i = 0; i < count; ++i) {
        const FbwColour colour = pixels[i];
        ppm += static_cast<char>((colour >> 16) & 0xFF);
        ppm += static_cast<char>((colour >> 8) & 0xFF);
        ppm += static_cast<char>(colour & 0xFF);
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    bool written = std::fwrite(ppm.data(), 1, ppm.size(), file) == ppm.size();
    return std::fclose(file) == 0 && written;
}

} // namespace

int main(int argc, char** argv) {
    // With a name and a target, that one frame instead: what a window's screenshot must show.
    Target asked = {nullptr, 0, 0};
    if (argc == 5) {
        asked = {argv[2], std::atoi(argv[3]), std::atoi(argv[4])};
    } else if (argc != 2) {
        std::fprintf(stderr, "usage: needle_frames FOLDER [NAME X Y]\n");
        return 2;
    }
    if (!FbwOpen(title, framebufferWidth, framebufferHeight, clearValue)) {
        std::fprintf(stderr, "needle_frames: cannot open the window: %s\n", FbwOpenFailure());
        return 1;
    }
    const Target* first = asked.name ? &asked : targets;
    const Target* end = asked.name ? &asked + 1 : targets + sizeof targets / sizeof targets[0];
    for (const Target* next = first; next != end; ++next) {
        const Target& target = *next;
        FbwClear();
        DrawNeedles(target.x, target.y);
        FbwPresent();
        const std::string path = std::string(argv[1]) + "/" + target.name + ".ppm";
        errno = 0;
        if (!WritePpm(path)) {
            std::fprintf(stderr, "needle_frames: %s: %s\n", path.c_str(),
                         errno != 0 ? std::strerror(errno) : "write error");
            return 1;
        }
        std::printf("%s\n", target.name);
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}
