// The locked writer, the status rows and the two thread bodies, against a console that
// records each Write's cell and attribute in the stream, and a clock that lets a bacterium
// live an exact number of steps.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <cstdio>
#include <string>
#include <vector>

#include "colony.h"
#include "delete_watch.h"
#include "fake_clock.h"
#include "fake_console.h"
#include "on_threads.h"
#include "runtime_rand.h"
#include "threads.h"
#include "writer.h"

namespace {

class Environment : public ::testing::Environment {
  public:
    void SetUp() override {
        InitSection();
        CaptureOutput();
    }
    // Every thread a test started has ended by now, so nothing writes to the file any more.
    void TearDown() override { ReleaseOutput(); }
};
::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment(new Environment);

// Must stay the first test: it checks the rows from program start.
TEST(NextY, GivesRowsTwoToTwentyThenOneAndAround) {
    for (int call = 1; call <= 19; ++call)
        EXPECT_EQ(nextY(), call + 1) << "call " << call;
    EXPECT_EQ(nextY(), 1) << "call 20";
    EXPECT_EQ(nextY(), 2) << "call 21";
    for (int call = 22; call <= 40; ++call)
        nextY(); // back to the state of program start
}

std::atomic<int> rowCounts[21];
const int callsPerThread = 2000;

void TakeRows(int) {
    for (int i = 0; i < callsPerThread; ++i)
        rowCounts[nextY()].fetch_add(1);
}

TEST(NextY, ManyThreadsAtOnceGetEveryRowEquallyOften) {
    const int threads = 16; // 32000 calls: a whole number of rounds of 20
    ASSERT_TRUE(OnThreads(threads, TakeRows));
    EXPECT_EQ(rowCounts[0].load(), 0);
    for (int row = 1; row <= 20; ++row)
        EXPECT_EQ(rowCounts[row].load(), threads * callsPerThread / 20) << "row " << row;
    EXPECT_EQ(nextY(), 2) << "the counter moved on by whole rounds";
    for (int call = 2; call <= 20; ++call)
        nextY();
}

// Each writer thread writes texts whose content names their own cell and attribute.
const int writesPerThread = 300;

void WriteOwnCells(int t) {
    for (int i = 0; i < writesPerThread; ++i) {
        int x = 1 + (t * 7 + i) % 60, y = 1 + (t + i) % 25, attr = 1 + (t + i) % 15;
        if (i % 2)
            Write(x, y, attr, "<%d:%d %d,%d,%d>", t, i, x, y, attr);
        else
            Write(x, y, attr, static_cast<char>('A' + t));
    }
}

TEST(Write, TextsFromManyThreadsStayWholeAtTheirCellInTheirAttribute) {
    size_t before = Pieces(Captured()).size();
    const int threads = 12;
    ASSERT_TRUE(OnThreads(threads, WriteOwnCells));
    std::vector<Piece> pieces = Pieces(Captured());
    ASSERT_EQ(pieces.size() - before, static_cast<size_t>(threads * writesPerThread));
    std::vector<int> seen(threads * writesPerThread, 0);
    for (size_t k = before; k < pieces.size(); ++k) {
        const Piece& p = pieces[k];
        if (p.text.size() == 1) {
            int t = p.text[0] - 'A';
            ASSERT_TRUE(t >= 0 && t < threads) << p.text;
            continue;
        }
        int t, i, x, y, attr;
        char end = 0;
        ASSERT_EQ(std::sscanf(p.text.c_str(), "<%d:%d %d,%d,%d%c", &t, &i, &x, &y, &attr, &end), 6)
            << p.text;
        EXPECT_EQ(end, '>');
        EXPECT_EQ(x, p.x);
        EXPECT_EQ(y, p.y);
        EXPECT_EQ(attr, p.attr);
        ++seen[t * writesPerThread + i];
    }
    for (int t = 0; t < threads; ++t)
        for (int i = 1; i < writesPerThread; i += 2)
            EXPECT_EQ(seen[t * writesPerThread + i], 1) << t << ":" << i;
}

// Another thread's Write, started while the first is between its Select and its flush.
std::thread other;
std::atomic<int> otherDone{0};

void WriteFromAnotherThreadMeanwhile() {
    otherDone.store(0);
    other = std::thread([] {
        Write(2, 22, 4, "second %d", 2);
        otherDone.store(1);
    });
    // Long enough for the other Write to finish many times over, were it let in.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
    while (!otherDone.load() && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

TEST(Write, NoOtherWriteComesBetweenSelectAndFlush) {
    struct Case {
        const char* name;
        void (*write)();
        const char* text;
    };
    const Case cases[] = {
        {"formatted", [] { Write(1, 21, 3, "first %d", 1); }, "first 1"},
        {"character", [] { Write(1, 21, 3, 'f'); }, "f"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t before = Pieces(Captured()).size();
        InNextSelect(WriteFromAnotherThreadMeanwhile);
        c.write();
        other.join();
        ASSERT_EQ(otherDone.load(), 1) << "the other Write never ran";
        const std::vector<Piece> pieces = Pieces(Captured());
        ASSERT_EQ(pieces.size(), before + 2);
        EXPECT_EQ(pieces[before].text, c.text) << "another Write came in between";
        EXPECT_EQ(pieces[before].y, 21);
        EXPECT_EQ(pieces[before + 1].text, "second 2");
        EXPECT_EQ(pieces[before + 1].y, 22);
    }
}

TEST(Write, CharacterAndFormattedTextsKeepTheirBytes) {
    size_t before = Pieces(Captured()).size();
    Write(0, 0, 10, "Press ESC to save your mind [ EXIT ]");
    Write(60, 25, 7, 'Z');
    Write(0, 3, 15, "clock = %ld\n", 123456L);
    std::vector<Piece> pieces = Pieces(Captured());
    ASSERT_EQ(pieces.size(), before + 3);
    EXPECT_EQ(pieces[before].text, "Press ESC to save your mind [ EXIT ]");
    EXPECT_EQ(pieces[before].attr, 10);
    EXPECT_EQ(pieces[before + 1].text, "Z");
    EXPECT_EQ(pieces[before + 1].x, 60);
    EXPECT_EQ(pieces[before + 1].y, 25);
    EXPECT_EQ(pieces[before + 2].text, "clock = 123456\n");
}

// Captured() reads only what reached the file, so the text of each Write must be there as
// soon as the Write returns, without waiting for a later Write to push it out.
TEST(Write, EachWriteReachesTheConsoleBeforeItReturns) {
    Write(7, 8, 3, 'c');
    std::vector<Piece> pieces = Pieces(Captured());
    ASSERT_FALSE(pieces.empty());
    EXPECT_EQ(pieces.back().text, "c") << "the one-character Write";
    EXPECT_EQ(pieces.back().x, 7);
    Write(9, 10, 4, "formatted %d", 5);
    pieces = Pieces(Captured());
    ASSERT_FALSE(pieces.empty());
    EXPECT_EQ(pieces.back().text, "formatted 5") << "the formatted Write";
    EXPECT_EQ(pieces.back().x, 9);
}

KeyEvent Key(int down, int ch) {
    return KeyEvent{1, down, ch};
}

TEST(KeyHandler, OneBrightRedLinePerPressOnTheNextStatusRow) {
    size_t before = Pieces(Captured()).size();
    ScriptKeys({
        KeyEvent{0, 0, 0}, // a mouse or focus event
        Key(1, 97),
        Key(0, 97),
        Key(1, 0),   // a key without a character
        Key(1, -23), // é
        Key(1, 97),  // a held key, repeated
        Key(0, 0),
    });
    int firstRow = nextY();
    KeyHandler(nullptr); // returns at the end of the script, as at the end of the input
    std::vector<Piece> pieces = Pieces(Captured());
    ASSERT_EQ(pieces.size(), before + 4);
    const char* lines[] = {"Key 97 is pressed", "Key 0 is pressed", "Key -23 is pressed",
                           "Key 97 is pressed"};
    for (int k = 0; k < 4; ++k) {
        const Piece& p = pieces[before + k];
        EXPECT_EQ(p.text, lines[k]);
        EXPECT_EQ(p.x, 0);
        EXPECT_EQ(p.y, (firstRow + k) % 20 + 1);
        EXPECT_EQ(p.attr, 12);
    }
}

struct Cell {
    int x, y;
};

// The cells a bacterium draws its letter in, step by step, when its generator is seeded with
// seed: the start cell from the first two draws, then one draw per step, also after a
// refused move. Rebuilt from the runtime's generator and the direction table.
std::vector<Cell> WalkOf(unsigned seed, int steps, int* refused) {
    const int moves[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    unsigned state = seed;
    Cell at;
    at.x = static_cast<int>(1 + Lcg(&state) % 60);
    at.y = static_cast<int>(1 + Lcg(&state) % 25);
    std::vector<Cell> walk;
    *refused = 0;
    for (int i = 0; i < steps; ++i) {
        walk.push_back(at);
        const int* m = moves[Lcg(&state) % 4];
        Cell to{at.x + m[0], at.y + m[1]};
        if (to.x >= 1 && to.x <= 60 && to.y >= 1 && to.y <= 25)
            at = to;
        else
            ++*refused;
    }
    return walk;
}

// Runs Bacteria with the record on a thread of its own, started as the program starts it, for
// the given number of steps, with the clock giving these readings.
std::vector<int> LiveOnThread(char* record, std::vector<long> readings, int steps) {
    std::vector<int> pauses;
    EXPECT_TRUE(OnNewThread([&] { pauses = RunPaced(readings, steps, Bacteria, record); }))
        << "no thread ran the bacterium";
    return pauses;
}

TEST(Bacteria, BirthLineThenTheExactWalkOfTheSecondClockReading) {
    // The birth line shows the first reading; the second seeds the walk. This seed starts next
    // to a corner, so that moves are refused early on.
    const long birth = 4321, seed = 98768;
    const int steps = 200;
    int refused = 0;
    const std::vector<Cell> walk = WalkOf(seed, steps, &refused);
    ASSERT_GE(refused, 3) << "the walk must run into the edge";

    size_t before = Pieces(Captured()).size();
    int lastRow = nextY();
    std::vector<int> pauses = LiveOnThread(new char[2]{'Q', 9}, {birth, seed}, steps);
    EXPECT_EQ(pauses, std::vector<int>(steps, 50)) << "one 50 ms pause after each letter";

    std::vector<Piece> pieces = Pieces(Captured());
    ASSERT_EQ(pieces.size(), before + 1 + steps) << "the birth line and one letter per step";
    const Piece& line = pieces[before];
    EXPECT_EQ(line.text, "clock = 4321\n");
    EXPECT_EQ(line.x, 0);
    EXPECT_EQ(line.y, lastRow % 20 + 1) << "the next status row";
    EXPECT_EQ(line.attr, 15);
    for (int i = 0; i < steps; ++i) {
        const Piece& p = pieces[before + 1 + i];
        ASSERT_EQ(p.x, walk[i].x) << "step " << i;
        ASSERT_EQ(p.y, walk[i].y) << "step " << i;
        ASSERT_EQ(p.text, "Q") << "step " << i;
        ASSERT_EQ(p.attr, 9) << "step " << i;
    }
}

std::atomic<int> started{0};

// A start that runs nothing: the record comes back to the spawner, which frees it.
int CountStart(void (*)(void*), void*) {
    started.fetch_add(1);
    return 0;
}

TEST(Spawner, OneBirthThenAPauseOfHalfASecond) {
    std::vector<int> pauses;
    EXPECT_TRUE(OnNewThread([&] {
        pauses = RunPaced(
            {0}, 4, [](void*) { Spawner(CountStart); }, nullptr);
    })) << "no thread ran the spawner";
    EXPECT_EQ(pauses, std::vector<int>(4, 500));
    EXPECT_EQ(started.load(), 4) << "one bacterium before each pause";
}

// The record stays reachable from the thread's stack while the bacterium lives, so the leak
// checker of the sanitizer build would not notice a record that is never freed.
TEST(Bacteria, FreesItsRecord) {
    char* record = new char[2]{'B', 2};
    WatchDelete(record);
    LiveOnThread(record, {0}, 1);
    EXPECT_TRUE(WatchedDeleted());
}

} // namespace
