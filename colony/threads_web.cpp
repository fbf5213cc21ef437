// Threads, lock and pause in a web page, which runs one thread: the colony's threads are
// cooperative ones, each a fiber (Asyncify) with a C stack and an unwind stack of its own. A
// pause records when the thread is to wake and hands over to the scheduler, a fiber too, which
// runs the thread that wakes first and, while none is due, gives the page its turn (timers,
// keys, the terminal's drawing); threads_web.js is that turn. No thread is ever preempted,
// so nobody else runs while a Write holds the lock; the calls stay where the other builds
// have them. The fibers share the thread-local variables of the one real thread: the
// scheduler keeps each thread's random generator aside while others run.
#include "threads_web.h"

#include <emscripten.h>
#include <emscripten/fiber.h>

#include <algorithm>
#include <cstdlib>
#include <new>
#include <queue>
#include <vector>

#include "rules.h"
#include "threads.h"

extern "C" {
void threads_web_page_turn(double ms);
int threads_web_take_woken();
}

namespace {

// A bacterium's thread goes through the C library's formatted output: the stack the Linux
// build gives each thread.
const size_t cStack = 16 * 1024;
// The saved locals of the few functions on the way from a thread's start to its pause.
const size_t unwindStack = 4 * 1024;
// However many threads are due, the page gets a turn this often, so that the terminal shows
// the picture and keys arrive while the threads fall behind.
const double pageTurnEveryMs = 16;
// The page's timer counts whole milliseconds: no wait on it is shorter.
const double timerUnitMs = 1;
// How much earlier than a thread is due the page's timer is asked to end its turn: a
// millisecond more than timers have lately come late (a page woken early by a key is counted
// as on time), and no more than a step's time in any case. A thread due within that time runs
// at once: the timer would most likely bring it later than that.
double timerEarlyMs = 4;

struct WebThread {
    emscripten_fiber_t fiber;
    void (*body)(void*);
    void* arg;
    double wake;         // when the thread is to run next, in the page's milliseconds
    unsigned long order; // among threads due at once, the one that paused first runs first
    unsigned rand;       // the thread's random generator while others run
    alignas(16) char unwind[unwindStack];
    alignas(16) char stack[cStack];
};

struct WakesLater {
    bool operator()(const WebThread* a, const WebThread* b) const {
        return a->wake > b->wake || (a->wake == b->wake && a->order > b->order);
    }
};

// Held by the thread that runs main, and only the parts of a record main's stack lacks used.
WebThread& mainThread = *new WebThread;
WebThread& scheduler = *new WebThread;
WebThread* running = nullptr; // null until the first thread starts or main pauses
std::priority_queue<WebThread*, std::vector<WebThread*>, WakesLater> due;
std::vector<WebThread*> waitingForPage;
unsigned long nextOrder = 0;
int held = 0;

double Now() {
    return emscripten_get_now();
}

void WakeThoseWaitingForPage() {
    if (!threads_web_take_woken())
        return;
    for (WebThread* t : waitingForPage) {
        t->wake = Now();
        t->order = nextOrder++;
        due.push(t);
    }
    waitingForPage.clear();
}

double lastTurn = 0; // when the page's last turn ended
double pageMs = 0;   // the page's turns all together

// The thread due now (within timerEarlyMs), taken off the queue; null when none is due or the
// page's turn has come.
WebThread* TakeDue() {
    WakeThoseWaitingForPage();
    const double now = Now();
    if (due.empty() || due.top()->wake >= now + timerEarlyMs || now - lastTurn >= pageTurnEveryMs)
        return nullptr;
    WebThread* next = due.top();
    due.pop();
    return next;
}

// Runs on a fiber of its own when no thread is due or the page's turn has come: gives the
// page its turn until the next thread is due, then runs that one.
void Schedule(void*) {
    for (;;) {
        WebThread* next = TakeDue();
        if (!next) {
            const double now = Now();
            double ms = 0;
            if (due.empty()) {
                ms = -1;
            } else if (now - lastTurn < pageTurnEveryMs) {
                // A page's timer comes late, by milliseconds on a busy machine: it is set to end
                // the turn as much earlier as timers have lately come late. The page waits for
                // it; nothing here spins, nor asks the page for turns that end at once.
                ms = std::max(timerUnitMs, due.top()->wake - now - timerEarlyMs);
            }
            const double turn = Now();
            threads_web_page_turn(ms);
            lastTurn = Now();
            pageMs += lastTurn - turn;
            if (ms > 0) {
                const double late = std::max(0.0, lastTurn - (turn + ms));
                timerEarlyMs += (late + 1 - timerEarlyMs) / 8;
                if (timerEarlyMs < 1)
                    timerEarlyMs = 1;
                if (timerEarlyMs > 20)
                    timerEarlyMs = 20;
            }
            continue;
        }
        running = next;
        emscripten_fiber_swap(&scheduler.fiber, &next->fiber);
    }
}

// main's own stack becomes a thread like the others the first time it is needed.
void Begin() {
    if (running)
        return;
    running = &mainThread;
    lastTurn = Now();
    emscripten_fiber_init_from_current_context(&mainThread.fiber, mainThread.unwind, unwindStack);
    emscripten_fiber_init(&scheduler.fiber, Schedule, nullptr, scheduler.stack, cStack,
                          scheduler.unwind, unwindStack);
}

// The running thread, having put itself where it waits, hands over to the thread due now, or
// to the scheduler when none is, and goes on from here when its turn comes again. A switch
// costs an unwind of one stack and a rewind of another: straight from thread to thread, one.
void Pause() {
    WebThread* self = running;
    WebThread* next = TakeDue();
    if (next == self)
        return;
    self->rand = RandState();
    running = next ? next : &scheduler;
    emscripten_fiber_swap(&self->fiber, next ? &next->fiber : &scheduler.fiber);
    Srand(self->rand);
}

// A fiber's start. Its call of the thread's body through a pointer pauses: the build names it
// for the switches' instrumentation (colony/CMakeLists.txt), which takes other such calls never
// to pause.
void Enter(void* arg) {
    WebThread* self = static_cast<WebThread*>(arg);
    Srand(self->rand);
    self->body(self->arg);
    // The thread has ended: it waits for nothing, so it never runs again.
    for (;;)
        Pause();
}

} // namespace

void InitSection() {}
void EnterSection() {
    ++held;
}
void LeaveSection() {
    --held;
}

int StartThread(void (*body)(void*), void* arg) {
    Begin();
    WebThread* t = new (std::nothrow) WebThread;
    if (!t)
        return 0;
    t->body = body;
    t->arg = arg;
    t->wake = Now();
    t->order = nextOrder++;
    t->rand = 1; // a thread that never seeds starts from the same state in every run
    emscripten_fiber_init(&t->fiber, Enter, t, t->stack, cStack, t->unwind, unwindStack);
    due.push(t);
    return 1;
}

unsigned long ThreadStackSize() {
    return cStack;
}

void SleepMs(int ms) {
    Begin();
    running->wake = Now() + ms;
    running->order = nextOrder++;
    due.push(running);
    Pause();
}

double PageTurnsMs() {
    return pageMs;
}

void WaitForPage() {
    Begin();
    waitingForPage.push_back(running);
    Pause();
}

// No Write is ever cut off half-way: the thread that ends the program is the only one running.
// The paused threads hold the page's runtime alive; the end is forced past them, as exit ends
// a process's other threads.
void EndProgram() {
    emscripten_force_exit(0);
    std::abort(); // never reached: the runtime has ended
}
