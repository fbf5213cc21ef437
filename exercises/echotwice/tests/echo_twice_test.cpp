#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "echo_twice.h"
#include "memory_streams.h"

namespace {

typedef void (*Loop)(std::FILE*, std::FILE*);

struct NamedLoop {
    const char* name;
    Loop loop;
};

// The shipped loops, and the block loop with its boundaries moved.
const NamedLoop shippedLoops[] = {
    {"by character", EchoTwiceByCharacter},
    {"by block", EchoTwiceByBlock},
    {"blocks of 1", [](std::FILE* in, std::FILE* out) { EchoTwiceInBlocksOf(in, out, 1); }},
    {"blocks of 7", [](std::FILE* in, std::FILE* out) { EchoTwiceInBlocksOf(in, out, 7); }},
    {"blocks of 4096", [](std::FILE* in, std::FILE* out) { EchoTwiceInBlocksOf(in, out, 4096); }},
    {"blocks of one less than the program's",
     [](std::FILE* in, std::FILE* out) { EchoTwiceInBlocksOf(in, out, echoTwiceBlock - 1); }},
};

// Runs one loop over the bytes and returns what it wrote.
std::string Echo(Loop loop, const std::string& input) {
    std::FILE* in = OpenBytes(reinterpret_cast<const uint8_t*>(input.data()), input.size());
    std::FILE* out = OpenSink();
    loop(in, out);
    std::fclose(in);
    return CloseSink(out);
}

std::string Expected(const std::string& input) {
    std::string out;
    for (char c : input) {
        out += "....\n";
        out += c;
        out += c;
    }
    return out;
}

// Empty when the outputs agree, else their sizes and where they first part: a printout of
// megabytes of output would take the test run minutes and show nothing.
std::string Difference(const std::string& actual, const std::string& expected) {
    if (actual == expected) {
        return "";
    }
    const size_t common = std::min(actual.size(), expected.size());
    const size_t at =
        std::mismatch(actual.begin(), actual.begin() + common, expected.begin()).first -
        actual.begin();
    return "wrote " + std::to_string(actual.size()) + " bytes, expected " +
           std::to_string(expected.size()) + "; first difference at offset " + std::to_string(at);
}

std::string RandomBytes(size_t size) {
    std::string bytes(size, '\0');
    std::mt19937 generator(7);
    for (char& c : bytes) {
        c = static_cast<char>(generator());
    }
    return bytes;
}

TEST(EchoTwice, EveryLoopWritesEveryByteTwiceAfterADotsLine) {
    const std::string inputs[] = {
        "",
        "X",
        "XY\n",
        std::string("\xff"),
        std::string("a\0b", 3),
        "\n\n",
        RandomBytes(3 * echoTwiceBlock + 17), // spans block boundaries
    };
    for (const NamedLoop& l : shippedLoops) {
        for (const std::string& input : inputs) {
            EXPECT_EQ(Difference(Echo(l.loop, input), Expected(input)), "")
                << l.name << ", input size " << input.size();
        }
    }
}

// Once the output has failed, the rest of the copy would be lost too: the loops stop reading
// instead of running through the whole input. A stream open only for reading refuses every
// write, in both C libraries.
TEST(EchoTwice, EveryLoopStopsAtTheFirstFailedWrite) {
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() /
        ("echo_twice_test_" + std::to_string(std::random_device()()));
    std::fclose(std::fopen(path.string().c_str(), "wb"));
    const std::string input = RandomBytes(3 * echoTwiceBlock + 17);
    for (const NamedLoop& l : shippedLoops) {
        std::FILE* in = OpenBytes(reinterpret_cast<const uint8_t*>(input.data()), input.size());
        std::FILE* out = std::fopen(path.string().c_str(), "rb");
        ASSERT_NE(out, nullptr);
        l.loop(in, out);
        EXPECT_TRUE(std::ferror(out)) << l.name;
        EXPECT_LE(std::ftell(in), static_cast<long>(echoTwiceBlock)) << l.name;
        std::fclose(in);
        std::fclose(out);
    }
    std::filesystem::remove(path);
}

} // namespace
