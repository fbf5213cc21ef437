// How many bacteria the colony holds at their pace in a web page, 20 steps a second each, on
// the page's cooperative threads, drawing into the page's terminal. Starts bacteria in batches
// through the program's own spawner, threads and writer; after each batch it counts the steps
// done in a window against 20 per bacterium, and stops once it falls under 90% twice in a row.
// Prints a line per batch (the page shows it under the terminal), then ends. bench/web_colony.py
// runs it.
//   colony_bench_web.html?args=LARGEST,BATCH      (defaults 6000 and 250)
#include <emscripten.h>

#include <cstdio>
#include <cstdlib>

#include "colony.h"
#include "console.h"
#include "rules.h"
#include "threads.h"
#include "threads_web.h"
#include "writer.h"

int main(int argc, char** argv) {
    const long largest = argc > 1 ? std::atol(argv[1]) : 6000;
    const long batch = argc > 2 ? std::atol(argv[2]) : 250;
    InitSection();
    OpenConsole();
    ClearConsole();
    // The page's share: the time its turns took.
    std::printf("%9s %8s %10s %8s\n", "bacteria", "pace", "steps/s", "page");
    long count = 0;
    long kept = 0;
    int shortOnes = 0;
    for (;;) {
        // Born over one step's time, in ten groups, as the program's births a half second
        // apart spread their steps over it: a page runs one thread at a time, and a batch born
        // at once would step at once ever after, all of it behind each of the page's turns.
        for (long target = count + batch; count < target; ++count) {
            if (!SpawnBacterium(StartThread, Bacteria)) {
                std::printf("thread %ld could not be started\n", count + 1);
                break;
            }
            if ((target - count) % (batch / 10 > 0 ? batch / 10 : 1) == 1)
                SleepMs(5);
        }
        // Let the newborn settle into their rhythm, then count the steps of a whole window.
        // Each bacterium writes one letter a step; birth lines are all done by then.
        SleepMs(1500);
        const long before = WriteCount();
        const long started = Clock();
        const double page = PageTurnsMs();
        SleepMs(3000);
        const long done = WriteCount() - before;
        const long elapsed = Clock() - started;
        const double perSecond = done * 1000.0 / elapsed;
        const double pace = perSecond / (20.0 * count);
        std::printf("%9ld %7.1f%% %10.0f %7.1f%%\n", count, pace * 100, perSecond,
                    (PageTurnsMs() - page) * 100 / elapsed);
        // One window under the pace may be the machine's doing (other work, the browser's
        // own): the count is the largest that kept it, once two windows in a row fell short.
        if (pace >= 0.9) {
            kept = count;
            shortOnes = 0;
        } else if (++shortOnes == 2) {
            break;
        }
        if (count >= largest)
            break;
    }
    std::printf("at 90%% pace: %ld bacteria\n", kept);
    emscripten_force_exit(0);
}
