// The draw benchmark's needle frame (needle_frame.h) in a web page, timed by the page's clock,
// and the present of such a frame into the page's window (the copy of the framebuffer onto the
// canvas). Prints "NeedleFrame <microseconds per frame, fastest round> <median round>" and
// "Present <microseconds per present, fastest round> <median round>", wall-clock time;
// bench/web_draw.py reads them beside the native benchmark's.
#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "fbw/fbw.h"
#include "fbw_window.h"
#include "needle_frame.h"

namespace {

const int32_t side = 700;
// Rounds before the timed ones: the page first runs the code compiled quickly, then optimised.
// A brief run (the benchmarks' check that they still run: ?args=brief) takes one of each.
int warmUpRounds = 20;
int rounds = 15;
const int framesPerRound = 100;

// The fastest and the median of the rounds' times per call, in microseconds.
void Report(const char* name, std::vector<double> perCall) {
    std::sort(perCall.begin(), perCall.end());
    std::printf("%s %.1f %.1f\n", name, perCall[0], perCall[perCall.size() / 2]);
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "brief") == 0) {
        warmUpRounds = 1;
        rounds = 1;
    }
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
    Report("NeedleFrame", perFrame);

    // The present of a drawn frame, in a window on the page.
    if (!FbwOpen("bench", side, side, 150)) {
        return 1;
    }
    DrawBenchFrame(0);
    std::vector<double> perPresent;
    for (int round = 0; round < warmUpRounds + rounds; ++round) {
        const double start = emscripten_get_now();
        for (int i = 0; i < framesPerRound; ++i) {
            FbwPresent();
        }
        if (round >= warmUpRounds) {
            perPresent.push_back((emscripten_get_now() - start) * 1000.0 / framesPerRound);
        }
    }
    Report("Present", perPresent);
    std::printf("checksum %08x\n", seen);
    return 0;
}
