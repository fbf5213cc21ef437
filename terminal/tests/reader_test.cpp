// The key reader on a pipe: keys as the bytes arrive, the gap that ends a lone ESC or a cut
// sequence, and the end of the input.
#include "terminal/key_reader.h"

#include <gtest/gtest.h>

#include <pthread.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <string>
#include <thread>

namespace {

class Reader : public ::testing::Test {
  protected:
    void SetUp() override {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        readEnd = fds[0];
        writeEnd = fds[1];
        TerminalStartKeyReader(&reader, readEnd, nullptr);
    }
    void TearDown() override {
        End();
        close(readEnd);
    }
    void Type(const std::string& bytes) {
        ASSERT_EQ(write(writeEnd, bytes.data(), bytes.size()), ssize_t(bytes.size()));
    }
    void End() {
        if (writeEnd >= 0) {
            close(writeEnd);
            writeEnd = -1;
        }
    }
    // The next key as name and code ("c97", "n1"), or "end".
    std::string Next() {
        TerminalKey key;
        if (!TerminalNextKey(&reader, &key)) {
            return "end";
        }
        return (key.name == terminalKeyCharacter ? "c" + std::to_string(key.code)
                                                 : "n" + std::to_string(key.name)) +
               (key.alt ? "+alt" : "");
    }
    int readEnd = -1;
    int writeEnd = -1;
    TerminalKeyReader reader;
};

TEST_F(Reader, GivesOneKeyPerKeyThenTheEnd) {
    Type("a\x1b[Ab\xc3\xa9\x1b");
    End();
    EXPECT_EQ(Next(), "c97");
    EXPECT_EQ(Next(), "n" + std::to_string(terminalKeyUp));
    EXPECT_EQ(Next(), "c98");
    EXPECT_EQ(Next(), "c233");
    EXPECT_EQ(Next(), "c27") << "an ESC the input ends with";
    EXPECT_EQ(Next(), "end");
    EXPECT_EQ(Next(), "end");
}

TEST_F(Reader, ALoneEscIsAKeyOnceTheGapHasPassed) {
    // The input stays open: only the gap can end the wait.
    Type("\x1b");
    EXPECT_EQ(Next(), "c27");
    Type("[A"); // typed later: keys of their own
    EXPECT_EQ(Next(), "c91");
    EXPECT_EQ(Next(), "c65");
}

TEST_F(Reader, ACutSequenceIsOneKeyOnceTheGapHasPassed) {
    Type("\x1b[1;5");
    EXPECT_EQ(Next(), "n" + std::to_string(terminalKeyOther));
    Type("C");
    EXPECT_EQ(Next(), "c67");
    Type("\xe2\x82");
    EXPECT_EQ(Next(), "c63");
    Type("z");
    EXPECT_EQ(Next(), "c122");
}

TEST_F(Reader, TheRestOfAKeyThatComesWithinTheGapBelongsToIt) {
    // A gap far longer than the pause between the two writes: the key waits for its rest.
    reader.gapMs = 60000;
    Type("\x1b[1");
    std::thread rest([this] {
        usleep(50 * 1000);
        Type("5~");
    });
    EXPECT_EQ(Next(), "n" + std::to_string(terminalKeyF1 + 4));
    rest.join();
}

TEST_F(Reader, TheEndOfInputEndsACutKey) {
    Type("x\x1b[1");
    End();
    EXPECT_EQ(Next(), "c120");
    EXPECT_EQ(Next(), "n" + std::to_string(terminalKeyOther));
    EXPECT_EQ(Next(), "end");
}

TEST_F(Reader, AnInputThatCannotBeReadEndsTheReading) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    close(fds[0]);
    close(fds[1]);
    for (int fd : {-1, fds[0]}) {
        TerminalKeyReader broken;
        TerminalStartKeyReader(&broken, fd, nullptr);
        TerminalKey key;
        EXPECT_EQ(TerminalNextKey(&broken, &key), 0) << fd;
    }
}

std::atomic<int> interruptions{0};

// Whether the thread is asleep in the kernel (here: in the reader's wait), from its state in
// /proc.
bool Asleep(pid_t thread) {
    std::ifstream stat("/proc/self/task/" + std::to_string(thread) + "/stat");
    std::string line;
    std::getline(stat, line);
    const size_t end = line.rfind(')');
    return end != std::string::npos && end + 2 < line.size() && line[end + 2] == 'S';
}

TEST_F(Reader, ASignalDoesNotEndTheWait) {
    interruptions = 0;
    struct sigaction action = {};
    action.sa_handler = [](int) { interruptions.fetch_add(1); };
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0; // no restart: poll and read return EINTR
    struct sigaction previous;
    ASSERT_EQ(sigaction(SIGUSR1, &action, &previous), 0);
    const pthread_t waiter = pthread_self();
    const pid_t waiterId = static_cast<pid_t>(syscall(SYS_gettid));
    // Each signal lands while the reader waits, and the next one only once it was handled
    // (two pending at once would count as one).
    std::thread interrupter([this, waiter, waiterId] {
        for (int k = 0; k < 5; ++k) {
            while (!Asleep(waiterId)) {
                usleep(1000);
            }
            pthread_kill(waiter, SIGUSR1);
            while (interruptions.load() <= k) {
                usleep(1000);
            }
        }
        Type("x");
    });
    EXPECT_EQ(Next(), "c120");
    interrupter.join();
    sigaction(SIGUSR1, &previous, nullptr);
    EXPECT_EQ(interruptions.load(), 5);
}

} // namespace
