// Runs test code on threads started the way the program starts its own, and waits for them.
// Both helpers say whether the code really ran on threads of its own: a test that ignores the
// answer would pass with no checks at all when no thread runs.
#pragma once

#include <atomic>
#include <cstdio>
#include <cstdlib>

#include "threads.h"

template <class F> struct OnThreadsRun {
    F* f;
    const char* callerMarker;
    std::atomic<int> next{0};
    std::atomic<int> ranElsewhere{0};
    std::atomic<int> done{0};
};

// One per thread: its address tells two live threads apart.
inline const char* ThreadMarker() {
    static thread_local char marker;
    return &marker;
}

// Runs f(i) for i in 0..n-1, each on a thread of its own, all at once; returns when all ended.
// True when every f(i) ran, each on a thread other than the caller's.
template <class F> [[nodiscard]] bool OnThreads(int n, F f) {
    OnThreadsRun<F> run;
    run.f = &f;
    run.callerMarker = ThreadMarker();
    int started = 0;
    for (int i = 0; i < n; ++i)
        started += StartThread(
            [](void* p) {
                OnThreadsRun<F>* r = static_cast<OnThreadsRun<F>*>(p);
                if (ThreadMarker() != r->callerMarker)
                    r->ranElsewhere.fetch_add(1);
                (*r->f)(r->next.fetch_add(1));
                r->done.fetch_add(1);
            },
            &run);
    // The threads hold references into this frame, so it must not end before they do. The
    // limit is far beyond any honest run on a loaded machine; past it the test program ends
    // here, which the test run reports as a failure.
    const long limitMs = 120000;
    for (long waited = 0; run.done.load() < started; ++waited) {
        if (waited > limitMs) {
            std::fprintf(stderr, "OnThreads: %d of %d started threads never ended\n",
                         started - run.done.load(), started);
            std::abort();
        }
        SleepMs(1);
    }
    return started == n && run.ranElsewhere.load() == n;
}

// Runs f() on a fresh thread, whose random generator is still unseeded. True when it ran there.
template <class F> [[nodiscard]] bool OnNewThread(F f) {
    return OnThreads(1, [&](int) { f(); });
}
