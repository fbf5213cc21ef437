// The draw benchmark's needle frame (needle_frame.h) in a web page, timed by the page's clock.
// Prints "NeedleFrame <microseconds per frame, fastest round> <median round>", wall-clock time;
// bench/web_draw.py reads it beside the native benchmark's.
#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "fbw_window.h"
#include "needle_frame.h"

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
            DrawBenchFrame(frame);
            seen ^= memory[static_cast<size_t>(frame++) * 7919u % memory.size()];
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
