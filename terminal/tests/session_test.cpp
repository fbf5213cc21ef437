// The terminal taken and handed back, in a child process on a pseudo-terminal of its own: every
// way out of the program leaves the terminal's mode exactly as it was found, and a stop and
// continue leaves the program raw again.
#include "terminal/terminal.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>

namespace {

// Far longer than anything here takes, even on a loaded machine.
const int patienceMs = 30000;

// What was read from fd until it had `want` or the time ran out.
std::string ReadFor(int fd, const std::string& want, int ms = patienceMs) {
    std::string got;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (got.find(want) == std::string::npos && std::chrono::steady_clock::now() < end) {
        pollfd ready = {fd, POLLIN, 0};
        if (poll(&ready, 1, 100) <= 0) {
            continue;
        }
        char buffer[256];
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0) {
            break;
        }
        got.append(buffer, size_t(n));
    }
    return got;
}

bool SameMode(const termios& a, const termios& b) {
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
           a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

bool IsRaw(const termios& mode) {
    return (mode.c_lflag & (ICANON | ECHO)) == 0 && mode.c_cc[VMIN] == 1;
}

enum Way { endByKey, endFromThread, waitForever, crashOnKey };

// The program under test: takes the terminal, reports "ready", then writes each key's code
// to `report`. endByKey: 'q' makes it call exit(5) from main's thread; endFromThread: another
// thread calls exit(7) once `trigger` can be read; crashOnKey: 'c' executes an illegal
// instruction.
[[noreturn]] void Program(int tty, int report, int trigger, Way way, int keySignals) {
    // Its own process group in the test's session, so that a stop really stops it.
    setpgid(0, 0);
    const rlimit noCore = {0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    TerminalOpen(tty, keySignals, tty, "bye\n");
    if (write(report, "ready", 5) != 5) {
        _exit(20);
    }
    if (way == endFromThread) {
        std::thread([trigger] {
            char c;
            if (read(trigger, &c, 1) == 1) {
                exit(7);
            }
        }).detach();
    }
    TerminalKey key;
    while (TerminalReadKey(&key)) {
        const char c = char(key.code);
        if (write(report, &c, 1) != 1) {
            _exit(21);
        }
        if (way == endByKey && c == 'q') {
            exit(5);
        }
        if (way == crashOnKey && c == 'c') {
            __builtin_trap();
        }
    }
    _exit(9);
}

class Session : public ::testing::Test {
  protected:
    void SetUp() override {
        master = posix_openpt(O_RDWR | O_NOCTTY);
        ASSERT_GE(master, 0);
        ASSERT_EQ(grantpt(master), 0);
        ASSERT_EQ(unlockpt(master), 0);
        tty = open(ptsname(master), O_RDWR | O_NOCTTY);
        ASSERT_GE(tty, 0);
        // A mode of its own, not a default one: it must come back exactly.
        ASSERT_EQ(tcgetattr(tty, &found), 0);
        found.c_iflag &= ~tcflag_t(IXON);
        found.c_lflag |= ECHOE | ECHOK;
        found.c_cc[VERASE] = 8;
        found.c_cc[VMIN] = 3;
        ASSERT_EQ(tcsetattr(tty, TCSANOW, &found), 0);
        ASSERT_EQ(tcgetattr(tty, &found), 0);
    }
    void TearDown() override {
        if (child > 0) {
            kill(child, SIGKILL);
            waitpid(child, nullptr, 0);
        }
        close(tty);
        close(master);
    }
    // Starts the program and waits until it has the terminal.
    void Start(Way way, int keySignals = 1, void (*before)() = nullptr) {
        int toParent[2];
        int toChild[2];
        ASSERT_EQ(pipe(toParent), 0);
        ASSERT_EQ(pipe(toChild), 0);
        child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(toParent[0]);
            close(toChild[1]);
            close(master);
            if (before) {
                before();
            }
            Program(tty, toParent[1], toChild[0], way, keySignals);
        }
        close(toParent[1]);
        close(toChild[0]);
        report = toParent[0];
        trigger = toChild[1];
        ASSERT_EQ(ReadFor(report, "ready"), "ready");
    }
    termios Mode() {
        termios mode;
        EXPECT_EQ(tcgetattr(tty, &mode), 0);
        return mode;
    }
    // Waits for the program to end; its status.
    int Ended() {
        int status = 0;
        EXPECT_EQ(waitpid(child, &status, 0), child);
        child = -1;
        close(report);
        close(trigger);
        return status;
    }
    // Once the program has ended or stopped: whatever it wrote is on the terminal by then.
    void ExpectHandedBack() {
        EXPECT_TRUE(SameMode(Mode(), found)) << "the mode is not the one found";
        EXPECT_NE(ReadFor(master, "bye", 1000).find("bye"), std::string::npos)
            << "no farewell on the terminal";
    }

    int master = -1;
    int tty = -1;
    termios found;
    pid_t child = -1;
    int report = -1;
    int trigger = -1;
};

TEST_F(Session, RawWhileHeldAndHandedBackByExit) {
    Start(endByKey);
    const termios held = Mode();
    EXPECT_TRUE(IsRaw(held));
    EXPECT_NE(held.c_lflag & ISIG, 0u) << "Ctrl+C still interrupts";
    EXPECT_EQ(held.c_cc[VSUSP], _POSIX_VDISABLE) << "Ctrl+Z is a key";
    EXPECT_EQ(held.c_iflag & (IXON | ICRNL), 0u);
    ASSERT_EQ(write(master, "aq", 2), 2);
    EXPECT_EQ(ReadFor(report, "aq"), "aq");
    const int status = Ended();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 5) << status;
    ExpectHandedBack();
}

TEST_F(Session, HandedBackByExitFromAnotherThread) {
    Start(endFromThread);
    ASSERT_EQ(write(trigger, "x", 1), 1);
    const int status = Ended();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 7) << status;
    ExpectHandedBack();
}

TEST_F(Session, HandedBackByEachEndingSignalWhichStillEndsTheProgram) {
    // Every signal whose default action ends the process, faults sent from outside included.
    for (int signal :
         {SIGHUP,  SIGINT,  SIGQUIT,   SIGTERM, SIGPIPE, SIGUSR1,   SIGUSR2,  SIGALRM,
          SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGIO,   SIGPWR,    SIGSYS,   SIGTRAP,
          SIGABRT, SIGSEGV, SIGBUS,    SIGFPE,  SIGILL,  SIGSTKFLT, SIGRTMIN, SIGRTMAX}) {
        SCOPED_TRACE(strsignal(signal));
        // The sanitizer builds' own reports would take the faults over: found at open, they
        // would end the program in their own way. Here the program finds the defaults.
        Start(waitForever, 1, [] {
            for (int fault : {SIGSEGV, SIGBUS, SIGFPE, SIGILL}) {
                ::signal(fault, SIG_DFL);
            }
        });
        EXPECT_TRUE(IsRaw(Mode()));
        ASSERT_EQ(kill(child, signal), 0);
        const int status = Ended();
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
        ExpectHandedBack();
    }
}

TEST_F(Session, HandedBackByACrashWhichStillEndsTheProgram) {
    Start(crashOnKey);
    ASSERT_EQ(write(master, "c", 1), 1);
    const int status = Ended();
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGILL) << status;
    ExpectHandedBack();
}

TEST_F(Session, ASignalIgnoredBeforeStaysIgnored) {
    Start(endByKey, 1, [] { signal(SIGHUP, SIG_IGN); });
    ASSERT_EQ(kill(child, SIGHUP), 0);
    ASSERT_EQ(write(master, "q", 1), 1);
    const int status = Ended();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 5) << status;
    ExpectHandedBack();
}

TEST_F(Session, AStopHandsTheTerminalBackAndContinuingTakesItAgain) {
    Start(waitForever);
    ASSERT_EQ(kill(child, SIGTSTP), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, WUNTRACED), child);
    ASSERT_TRUE(WIFSTOPPED(status)) << status;
    ExpectHandedBack();

    ASSERT_EQ(kill(child, SIGCONT), 0);
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(patienceMs);
    while (!IsRaw(Mode()) && std::chrono::steady_clock::now() < end) {
        usleep(10 * 1000);
    }
    EXPECT_TRUE(IsRaw(Mode())) << "not raw again after the stop";
    ASSERT_EQ(write(master, "k", 1), 1);
    EXPECT_EQ(ReadFor(report, "k"), "k") << "keys are read again";

    ASSERT_EQ(kill(child, SIGTERM), 0);
    status = Ended();
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
    ExpectHandedBack();
}

// The terminal as the program's controlling terminal, with a second process group in its session
// that takes the foreground when `trigger` can be read, as a shell does for another job.
void ControllingTerminalWithAnotherJob(int tty, int trigger) {
    if (setsid() < 0 || ioctl(tty, TIOCSCTTY, 0) != 0) {
        _exit(22);
    }
    if (fork() == 0) {
        setpgid(0, 0);
        signal(SIGTTOU, SIG_IGN);
        char c;
        if (read(trigger, &c, 1) == 1) {
            tcsetpgrp(tty, getpgrp());
        }
        // Until the test closes its end.
        while (read(trigger, &c, 1) > 0) {
        }
        _exit(0);
    }
}

TEST_F(Session, StoppedThenContinuedInTheBackgroundItEndsWithoutHanging) {
    int toParent[2];
    int job[2];
    ASSERT_EQ(pipe(toParent), 0);
    ASSERT_EQ(pipe(job), 0);
    child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(master);
        close(toParent[0]);
        close(job[1]);
        ControllingTerminalWithAnotherJob(tty, job[0]);
        Program(tty, toParent[1], -1, waitForever, 1);
    }
    close(toParent[1]);
    close(job[0]);
    report = toParent[0];
    trigger = job[1];
    ASSERT_EQ(ReadFor(report, "ready"), "ready");
    EXPECT_TRUE(IsRaw(Mode()));

    // A stop the program cannot catch leaves the terminal raw; another job takes the
    // foreground, and the program is continued behind it.
    ASSERT_EQ(kill(child, SIGSTOP), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, WUNTRACED), child);
    ASSERT_TRUE(WIFSTOPPED(status)) << status;
    ASSERT_EQ(write(trigger, "f", 1), 1);
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(patienceMs);
    while (tcgetpgrp(master) == child && std::chrono::steady_clock::now() < end) {
        usleep(10 * 1000);
    }
    ASSERT_NE(tcgetpgrp(master), child) << "the other job did not take the foreground";
    ASSERT_EQ(kill(child, SIGCONT), 0);
    ASSERT_EQ(kill(child, SIGTERM), 0);

    pid_t ended = 0;
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while ((ended = waitpid(child, &status, WNOHANG | WUNTRACED)) == 0 &&
           std::chrono::steady_clock::now() < limit) {
        usleep(10 * 1000);
    }
    ASSERT_EQ(ended, child) << "the program did not end";
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM)
        << (WIFSTOPPED(status) ? "stopped by signal " + std::to_string(WSTOPSIG(status))
                               : std::to_string(status));
    if (!WIFSTOPPED(status)) {
        child = -1;
    }
    close(report);
    close(trigger);
    ExpectHandedBack();
}

TEST_F(Session, WithoutKeySignalsCtrlCIsAKey) {
    Start(endByKey, 0);
    EXPECT_EQ(Mode().c_lflag & ISIG, 0u);
    ASSERT_EQ(write(master, "\x03q", 2), 2);
    EXPECT_EQ(ReadFor(report, "q"), "\x03q");
    Ended();
    ExpectHandedBack();
}

TEST_F(Session, OnlyTheFirstOpenTakesTheTerminal) {
    // In this process, which never took a terminal before.
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        const int first = TerminalOpen(tty, 1, -1, nullptr);
        const int second = TerminalOpen(tty, 0, -1, nullptr);
        termios mode;
        tcgetattr(tty, &mode);
        TerminalClose();
        termios after;
        tcgetattr(tty, &after);
        _exit(first == 1 && second == 0 && (mode.c_lflag & ISIG) && SameMode(after, found) ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

} // namespace
