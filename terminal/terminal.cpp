#include "terminal.h"

#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include "key_reader.h"
#include "terminfo_keys.h"

// Set by TerminalOpen before any handler is installed; only read afterwards.
static int opened;
static int tty = -1;
static int isTerminal;
static termios found;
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

static const int endingSignals[] = {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGPIPE};
enum { endingCount = sizeof endingSignals / sizeof endingSignals[0] };
static struct sigaction foundEnding[endingCount];
static struct sigaction foundStop;
static struct sigaction foundContinue;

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
    if (applied.exchange(0)) {
        tcsetattr(tty, TCSANOW, &found);
    }
    if (farewellDue.exchange(0)) {
        WriteAll(out, farewell, farewellLength);
    }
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

static void OnEndingSignal(int signal) {
    HandBackForGood();
    // The signal's own action, as soon as the handler returns: the program ends as it would
    // have without the terminal taken.
    Handle(signal, SIG_DFL, nullptr);
    raise(signal);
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
static void Watch(int signal, void (*handler)(int), struct sigaction* previous) {
    sigaction(signal, nullptr, previous);
    if (previous->sa_handler != SIG_IGN) {
        Handle(signal, handler, nullptr);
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
    isTerminal = isatty(input) && tcgetattr(input, &found) == 0;
    raw = found;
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
    for (int k = 0; k < endingCount; ++k) {
        Watch(endingSignals[k], OnEndingSignal, &foundEnding[k]);
    }
    Watch(SIGTSTP, OnStop, &foundStop);
    Watch(SIGCONT, OnContinue, &foundContinue);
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
    for (int k = 0; k < endingCount; ++k) {
        sigaction(endingSignals[k], &foundEnding[k], nullptr);
    }
    sigaction(SIGTSTP, &foundStop, nullptr);
    sigaction(SIGCONT, &foundContinue, nullptr);
}
