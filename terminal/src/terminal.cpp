#include "terminal/terminal.h"

#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include "terminal/key_reader.h"
#include "terminfo_keys.h"

// Set by TerminalOpen before any handler is installed; only read afterwards.
static int opened;
static int tty = -1;
static int isTerminal;
static termios foundMode;
static termios raw;
static int out = -1;
static const char* farewell;
static size_t farewellLength;

// Read and written from signal handlers as well: lock-free atomics only.
static std::atomic<int> held{0};        // from TerminalOpen until handed back for good
static std::atomic<int> applied{0};     // raw mode in force
static std::atomic<int> farewellDue{0}; // the farewell belongs to the next hand-back

static TerminalKeyTable table;
static TerminalKeyReader reader;

// Every signal whose default action ends the process, crashes included; besides these the
// real-time signals. A stop is handled apart.
static const int endingSignals[] = {
    SIGHUP,    SIGINT,  SIGQUIT, SIGTERM,   SIGPIPE, SIGUSR1, SIGUSR2,
    SIGALRM,   SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGIO,   SIGPWR,
    SIGSYS,    SIGTRAP, SIGABRT, SIGSEGV,   SIGBUS,  SIGFPE,  SIGILL,
#if defined(SIGSTKFLT)
    SIGSTKFLT,
#endif
};
enum { endingCount = sizeof endingSignals / sizeof endingSignals[0] };
// The actions found at open, by signal number.
static struct sigaction found[NSIG];

// Everything from here to the handlers is safe inside a signal handler.
static void WriteAll(int fd, const char* text, size_t n) {
    while (n > 0) {
        const ssize_t done = write(fd, text, n);
        if (done < 0 && errno == EINTR) {
            continue;
        }
        if (done <= 0) {
            return;
        }
        text += done;
        n -= static_cast<size_t>(done);
    }
}

static void HandBack() {
    // From the background the terminal answers a change of mode, or a write under tostop, with
    // SIGTTOU, which would stop the program for good on its way out: held off, the change
    // goes through.
    sigset_t ttou;
    sigset_t before;
    sigemptyset(&ttou);
    sigaddset(&ttou, SIGTTOU);
    pthread_sigmask(SIG_BLOCK, &ttou, &before);
    if (applied.exchange(0)) {
        tcsetattr(tty, TCSANOW, &foundMode);
    }
    if (farewellDue.exchange(0)) {
        WriteAll(out, farewell, farewellLength);
    }
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

static void HandBackForGood() {
    held.store(0);
    HandBack();
}

// A program continued in the background must not touch the terminal's mode: that would stop
// it again (SIGTTOU). It takes the terminal when brought to the foreground, which continues it
// once more. A terminal that is not the controlling one has no foreground to ask about.
static int InForeground() {
    const pid_t group = tcgetpgrp(tty);
    return group < 0 || group == getpgrp();
}

static void TakeRaw() {
    if (!held.load()) {
        return;
    }
    if (farewell) {
        farewellDue.store(1);
    }
    if (isTerminal && InForeground() && tcsetattr(tty, TCSANOW, &raw) == 0) {
        applied.store(1);
    }
}

static void Handle(int signal, void (*handler)(int), struct sigaction* previous) {
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(signal, &action, previous);
}

// A fault the processor raised comes back when the handler returns, at the same instruction.
static int RecurringFault(int signal, const siginfo_t* info) {
    return info->si_code > 0 &&
           (signal == SIGSEGV || signal == SIGBUS || signal == SIGFPE || signal == SIGILL);
}

static void OnEndingSignal(int signal, siginfo_t* info, void*) {
    HandBackForGood();
    // The action found at open (the default, or a sanitizer's report), once the handler
    // returns: the program ends as it would have without the terminal taken, with the same
    // status and core. A fault meets it by itself; any other signal is sent again.
    sigaction(signal, &found[signal], nullptr);
    if (!RecurringFault(signal, info)) {
        raise(signal);
    }
}

static void OnStop(int) {
    const int savedErrno = errno;
    HandBack();
    Handle(SIGTSTP, SIG_DFL, nullptr);
    raise(SIGTSTP);
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGTSTP);
    // The program stops here, and goes on from here when continued.
    pthread_sigmask(SIG_UNBLOCK, &stop, nullptr);
    Handle(SIGTSTP, OnStop, nullptr);
    TakeRaw();
    errno = savedErrno;
}

// Also after a stop that could not be caught (SIGSTOP).
static void OnContinue(int) {
    const int savedErrno = errno;
    TakeRaw();
    errno = savedErrno;
}

// Handlers go only where the signal is not ignored: a program started in the background or
// under nohup keeps ignoring what it was meant to ignore.
static void Watch(int signal, void (*handler)(int)) {
    sigaction(signal, nullptr, &found[signal]);
    if (found[signal].sa_handler != SIG_IGN) {
        Handle(signal, handler, nullptr);
    }
}

static void WatchEnding(int signal) {
    sigaction(signal, nullptr, &found[signal]);
    if (found[signal].sa_handler == SIG_IGN) {
        return;
    }
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_sigaction = OnEndingSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART | SA_SIGINFO;
    sigaction(signal, &action, nullptr);
}

static void ForEachEndingSignal(void (*each)(int)) {
    for (int k = 0; k < endingCount; ++k) {
        each(endingSignals[k]);
    }
    for (int s = SIGRTMIN; s <= SIGRTMAX; ++s) {
        each(s);
    }
}

int TerminalOpen(int input, int keySignals, int output, const char* text) {
    if (opened) {
        return 0;
    }
    opened = 1;
    tty = input;
    out = output;
    TerminalLoadKeyTable(std::getenv("TERM"), &table);
    TerminalStartKeyReader(&reader, input, &table);
    if (text && output >= 0 && isatty(output)) {
        farewell = text;
        farewellLength = std::strlen(text);
    }
    isTerminal = isatty(input) && tcgetattr(input, &foundMode) == 0;
    raw = foundMode;
    raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | IEXTEN);
    if (!keySignals) {
        raw.c_lflag &= ~static_cast<tcflag_t>(ISIG);
    }
    raw.c_iflag &= ~static_cast<tcflag_t>(IXON | ICRNL | INLCR | IGNCR | ISTRIP | BRKINT);
    // Ctrl+Z is a key, as on the Windows console; a stop sent from outside is still handled.
    raw.c_cc[VSUSP] = _POSIX_VDISABLE;
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;

    held.store(1);
    std::atexit(HandBackForGood);
    ForEachEndingSignal(WatchEnding);
    Watch(SIGTSTP, OnStop);
    Watch(SIGCONT, OnContinue);
    TakeRaw();
    return applied.load();
}

int TerminalReadKey(TerminalKey* key) {
    return TerminalNextKey(&reader, key);
}

void TerminalClose() {
    if (!opened) {
        return; // nothing was taken, and no signal action found
    }
    HandBackForGood();
    ForEachEndingSignal([](int signal) { sigaction(signal, &found[signal], nullptr); });
    sigaction(SIGTSTP, &found[SIGTSTP], nullptr);
    sigaction(SIGCONT, &found[SIGCONT], nullptr);
}
