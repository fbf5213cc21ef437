#include "fake_clock.h"

#include <chrono>
#include <thread>

#include "threads.h"

namespace {

struct Paced {
    const std::vector<long>* readings;
    size_t read;
    int pauses;
    std::vector<int> taken;
};

// Thrown by the last pause of a paced thread and caught by RunPaced: it unwinds the body from
// inside its endless loop, the one place where such a body can be stopped from outside.
struct Stopped {};

thread_local Paced* paced = nullptr;

const std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();

} // namespace

std::vector<int> RunPaced(const std::vector<long>& readings, int pauses, void (*body)(void*),
                          void* arg) {
    Paced p{&readings, 0, pauses, {}};
    paced = &p;
    try {
        body(arg);
    } catch (const Stopped&) {
    }
    paced = nullptr;
    return p.taken;
}

void SleepMs(int ms) {
    if (!paced) {
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        return;
    }
    paced->taken.push_back(ms);
    if (static_cast<int>(paced->taken.size()) >= paced->pauses)
        throw Stopped{};
}

long Clock() {
    if (!paced) {
        auto elapsed = std::chrono::steady_clock::now() - started;
        return static_cast<long>(
            std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
    }
    const std::vector<long>& r = *paced->readings;
    long reading = r.empty() ? 0 : r[paced->read < r.size() ? paced->read : r.size() - 1];
    ++paced->read;
    return reading;
}
