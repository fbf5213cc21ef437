// The draw benchmark's needle frame in a web page: the same clear and the same 225 needles
// toward the same moving target as NeedleFrame in draw_bench.cpp, timed by the page's clock.
// Prints "NeedleFrame <microseconds per frame, fastest round> <median round>", wall-clock time;
// bench/web_draw.py reads it beside the native benchmark's.
#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "draw.h"
#include "fbw_core.h"

namespace {

const int32_t side = 700;
// Rounds before the timed ones: the page first runs the code compiled quickly, then optimised.
const int warmUpRounds = 20;
const int rounds = 15;
const int framesPerRound = 100;

} // namespace

int main() {
    std::vector<FbwColour> memory(static_cast<size_t>(side) * side);
    FbwAttachPixels(memory.data(), side, side);
    FbwKeepOpenSettings("bench", 150);
    std::vector<double> perFrame;
    uint32_t seen = 0;
    int frame = 0;
    for (int round = 0; round < warmUpRounds + rounds; ++round) {
        const double start = emscripten_get_now();
        for (int i = 0; i < framesPerRound; ++i) {
            const double t = 0.05 * frame++;
            const int32_t targetX = 350 + static_cast<int32_t>(250.0 * std::sin(t));
            const int32_t targetY = 350 + static_cast<int32_t>(150.0 * std::sin(2.0 * t));
            FbwClear();
            for (int32_t y = 20; y <= 680; y += 45) {
                for (int32_t x = 20; x <= 680; x += 45) {
                    DrawNeedle(x, y, 20, targetX, targetY, 0xFFFF00, 0xFF0000, 0x0000FF, 200.0);
                }
            }
            seen ^= memory[static_cast<size_t>(targetY) * side + static_cast<size_t>(targetX)];
        }
        if (round >= warmUpRounds) {
            perFrame.push_back((emscripten_get_now() - start) * 1000.0 / framesPerRound);
        }
    }
    std::sort(perFrame.begin(), perFrame.end());
    std::printf("NeedleFrame %.1f %.1f\n", perFrame[0], perFrame[rounds / 2]);
    std::printf("checksum %08x\n", seen);
    return 0;
}
