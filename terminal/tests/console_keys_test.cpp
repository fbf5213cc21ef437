// The numbers the terminal ports give for keys: the character a Windows console reports for the
// same key, wherever a terminal's bytes say which key it was.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "console_key_table.h"
#include "terminal/console_keys.h"
#include "terminal/keys.h"

namespace {

TEST(ConsoleKeys, ATerminalsBytesGiveTheConsolesNumber) {
    for (const ConsoleKey& k : consoleKeys) {
        if (!k.bytes) {
            continue;
        }
        SCOPED_TRACE(k.name);
        const auto* bytes = reinterpret_cast<const unsigned char*>(k.bytes);
        const size_t n = std::strlen(k.bytes);
        TerminalKey key;
        ASSERT_EQ(TerminalDecodeKey(nullptr, bytes, n, 1, &key), n) << "one key";
        EXPECT_EQ(TerminalConsoleCharacter(key), k.why ? k.fromTerminal : k.console);
        if (k.why) {
            EXPECT_NE(k.fromTerminal, k.console) << "a difference that is none: " << k.why;
        }
    }
}

TEST(ConsoleKeys, CharactersAreSigned8BitValues) {
    struct {
        std::string bytes;
        int ch;
    } cases[] = {
        {"\xc3\xbf", -1}, {"\xc2\xa0", -96},     {"\xc2\x80", -128},
        {"\x7e", 126},    {"\xe2\x82\xac", '?'}, {"\xf0\x9f\x99\x82", '?'},
        {"\xc3", '?'},    {"\x1b\xc3\xa9", -23}, {"\x1b[1;5", 0},
        {"\x1b[[A", 0},   {"\x1b\x1b[A", 0},     {std::string(1, '\0'), 0},
    };
    for (const auto& c : cases) {
        TerminalKey key;
        const auto* bytes = reinterpret_cast<const unsigned char*>(c.bytes.data());
        ASSERT_EQ(TerminalDecodeKey(nullptr, bytes, c.bytes.size(), 1, &key), c.bytes.size());
        EXPECT_EQ(TerminalConsoleCharacter(key), c.ch) << "bytes of length " << c.bytes.size();
    }
}

} // namespace
