// Threads, lock, pause and clock for colony_still: the colony on a virtual clock, so that a
// run shows the same screen every time. The bacteria and the spawner take turns, one at a
// time, in a fixed order: a pause hands the turn to the waiting thread with the earliest wake
// time (the one that began waiting first among equals) and moves the clock to that time. A
// new thread waits for its turn from the moment it is started. Once no thread is to wake
// before `stillEnd`, nothing runs any more; the cursor is then put on the row below the field,
// where nothing else ever puts it (the sign for whoever watches that the picture is complete),
// and the screen stays as it is until ESC. The keyboard thread waits for keys, not for the
// clock: it runs freely and writes under the same lock.
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

#include "colony.h"
#include "console.h"
#include "rules.h"
#include "threads.h"
#include "writer.h"

namespace {

// Virtual milliseconds the colony lives: births at 0, 500, ..., 4500.
const long stillEnd = 5000;

struct Waiter {
    long wake;
    long order;
};

struct Turns {
    std::mutex m;
    std::condition_variable changed;
    long now = 0;
    long nextOrder = 0;
    long running = -1; // the order number of the waiter whose turn it is; -1 at first (main)
    bool ended = false;
    std::vector<Waiter> waiting;
};

// Never destroyed: at exit, threads still wait on it.
Turns& turns = *new Turns;
std::timed_mutex& section = *new std::timed_mutex;

// Called with turns.m held by the thread whose turn ends: gives the turn to the earliest
// waiter, or ends the run when none wakes in time.
void PassTurn() {
    size_t next = 0;
    for (size_t i = 1; i < turns.waiting.size(); ++i) {
        const Waiter& w = turns.waiting[i];
        const Waiter& best = turns.waiting[next];
        if (w.wake < best.wake || (w.wake == best.wake && w.order < best.order))
            next = i;
    }
    if (turns.waiting.empty() || turns.waiting[next].wake >= stillEnd) {
        turns.ended = true;
        turns.running = -2;
        return;
    }
    turns.now = turns.waiting[next].wake;
    turns.running = turns.waiting[next].order;
    turns.waiting.erase(turns.waiting.begin() + static_cast<std::ptrdiff_t>(next));
    turns.changed.notify_all();
}

long Enqueue(long wake) {
    long order = turns.nextOrder++;
    turns.waiting.push_back(Waiter{wake, order});
    return order;
}

void AwaitTurn(std::unique_lock<std::mutex>& lock, long order) {
    turns.changed.wait(lock, [order] { return turns.running == order; });
}

void ShowEnd() {
    EnterSection();
    Select(0, fieldHeight + 1, 7);
    std::fflush(colony::out);
    LeaveSection();
}

} // namespace

void InitSection() {}
void EnterSection() {
    section.lock();
}
void LeaveSection() {
    section.unlock();
}

int StartThread(void (*body)(void*), void* arg) {
    if (body == KeyHandler) {
        std::thread(body, arg).detach();
        return 1;
    }
    long order;
    {
        std::lock_guard<std::mutex> lock(turns.m);
        order = Enqueue(turns.now);
    }
    std::thread([body, arg, order] {
        {
            std::unique_lock<std::mutex> lock(turns.m);
            AwaitTurn(lock, order);
        }
        body(arg);
    }).detach();
    return 1;
}

unsigned long ThreadStackSize() {
    return 0;
}

void SleepMs(int ms) {
    bool ended;
    {
        std::unique_lock<std::mutex> lock(turns.m);
        long order = Enqueue(turns.now + ms);
        PassTurn();
        ended = turns.ended;
        if (!ended)
            AwaitTurn(lock, order);
    }
    if (ended) {
        ShowEnd();
        for (;;)
            std::this_thread::sleep_for(std::chrono::hours(1));
    }
}

long Clock() {
    std::lock_guard<std::mutex> lock(turns.m);
    return turns.now;
}

// Holds the lock while the process ends, so that no Write is cut off half-way.
void EndProgram() {
    section.try_lock_for(std::chrono::seconds(1));
    std::exit(0);
}
