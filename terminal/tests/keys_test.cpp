// The key decoder over the byte strings real terminals send, each terminal with the key strings
// of its own terminfo description, and without any description.
#include "terminal/keys.h"
#include "terminfo_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A key as the tables below write it: "a", "^C", "Esc", "Del", "U+00E9", "?", "Up", "F5",
// "Other", each with "Alt+" in front when typed with Alt.
std::string Describe(const TerminalKey& key) {
    static const char* const names[] = {"",    "Up",     "Down",   "Right",  "Left",     "Home",
                                        "End", "Insert", "Delete", "PageUp", "PageDown", "BackTab"};
    std::string text = key.alt ? "Alt+" : "";
    if (key.name == terminalKeyOther) {
        return text + "Other";
    }
    if (key.name >= terminalKeyF1) {
        return text + "F" + std::to_string(key.name - terminalKeyF1 + 1);
    }
    if (key.name != terminalKeyCharacter) {
        return text + names[key.name];
    }
    char buffer[32];
    if (key.code == 27) {
        return text + "Esc";
    } else if (key.code == 127) {
        return text + "Del";
    } else if (key.code < 0x20) {
        snprintf(buffer, sizeof buffer, "^%c", char(key.code + 64));
    } else if (key.code < 0x7F) {
        snprintf(buffer, sizeof buffer, "%c", char(key.code));
    } else {
        snprintf(buffer, sizeof buffer, "U+%04lX", key.code);
    }
    return text + buffer;
}

// Decodes the bytes handed over in pieces of the given size, as a reader gets them when they
// arrive one after another within the gap; after the last piece the gap passes.
std::string Decode(const TerminalKeyTable* table, const std::string& bytes, size_t piece) {
    std::string keys;
    std::vector<unsigned char> pending;
    size_t given = 0;
    for (;;) {
        const int ended = given == bytes.size();
        TerminalKey key;
        // An exact copy: a read past what was given is a read past the block.
        std::vector<unsigned char> exact(pending);
        const size_t used = TerminalDecodeKey(table, exact.empty() ? nullptr : exact.data(),
                                              exact.size(), ended, &key);
        if (used > 0) {
            keys += (keys.empty() ? "" : " ") + Describe(key);
            pending.erase(pending.begin(), pending.begin() + long(used));
        } else if (ended) {
            return keys;
        } else {
            const size_t n = std::min(piece, bytes.size() - given);
            pending.insert(pending.end(), bytes.begin() + long(given),
                           bytes.begin() + long(given + n));
            given += n;
        }
    }
}

struct Case {
    const char* what;
    std::string bytes;
    const char* keys;
};

// Each case decoded from one write and from one byte at a time: the same keys either way.
void ExpectKeys(const TerminalKeyTable* table, const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        EXPECT_EQ(Decode(table, c.bytes, c.bytes.size() + 1), c.keys) << c.what;
        EXPECT_EQ(Decode(table, c.bytes, 1), c.keys) << c.what << ", one byte at a time";
    }
}

TerminalKeyTable Described(const char* term) {
    TerminalKeyTable table;
    EXPECT_EQ(TerminalLoadKeyTable(term, &table), 1) << "no terminfo description of " << term;
    return table;
}

// What every terminal sends the same way.
const std::vector<Case> common = {
    {"letters and digits", "aZ09 ", "a Z 0 9  "},
    {"Enter, Tab, Backspace, Ctrl+C, Ctrl+Z", "\r\t\x7f\x03\x1a", "^M ^I Del ^C ^Z"},
    {"e acute", "\xc3\xa9", "U+00E9"},
    {"euro sign", "\xe2\x82\xac", "U+20AC"},
    {"a four-byte character", "\xf0\x9f\x99\x82", "U+1F642"},
    {"ESC alone", "\x1b", "Esc"},
    {"Alt with a letter", "\x1bx", "Alt+x"},
    {"Alt with e acute", "\x1b\xc3\xa9", "Alt+U+00E9"},
    {"a broken character, then a letter", "\xc3z", "? z"},
    {"arrows among letters", "a\x1b[Bb\x1b[Dc", "a Down b Left c"},
};

TEST(Keys, Xterm) {
    TerminalKeyTable table = Described("xterm");
    ExpectKeys(&table, common);
    ExpectKeys(
        &table,
        {
            {"cursor keys, normal mode", "\x1b[A\x1b[B\x1b[C\x1b[D", "Up Down Right Left"},
            {"cursor keys, application mode", "\x1bOA\x1bOB\x1bOC\x1bOD", "Up Down Right Left"},
            {"Ctrl+Right, Shift+Up", "\x1b[1;5C\x1b[1;2A", "Right Up"},
            {"Home and End", "\x1bOH\x1bOF\x1b[H\x1b[F", "Home End Home End"},
            {"editing keys", "\x1b[2~\x1b[3~\x1b[5~\x1b[6~", "Insert Delete PageUp PageDown"},
            {"F1 to F4", "\x1bOP\x1bOQ\x1bOR\x1bOS", "F1 F2 F3 F4"},
            {"F5, F6, F12", "\x1b[15~\x1b[17~\x1b[24~", "F5 F6 F12"},
            {"Shift+F1, as the description names it", "\x1b[1;2P", "F13"},
            {"Ctrl+F5, as the description names it", "\x1b[15;5~", "F29"},
            {"Shift+Tab", "\x1b[Z", "BackTab"},
        });
}

TEST(Keys, LinuxConsole) {
    TerminalKeyTable table = Described("linux");
    ExpectKeys(&table, common);
    ExpectKeys(&table, {
                           {"F1 to F5", "\x1b[[A\x1b[[B\x1b[[C\x1b[[D\x1b[[E", "F1 F2 F3 F4 F5"},
                           {"F1, then a letter", "\x1b[[Aq", "F1 q"},
                           {"F6 and F12", "\x1b[17~\x1b[24~", "F6 F12"},
                           {"cursor keys", "\x1b[A\x1b[D", "Up Left"},
                           {"Home, End, Insert, Delete", "\x1b[1~\x1b[4~\x1b[2~\x1b[3~",
                            "Home End Insert Delete"},
                           {"Shift+Tab is ESC Tab here", "\x1b\t", "BackTab"},
                       });
}

TEST(Keys, TmuxAndScreen) {
    for (const char* term : {"tmux-256color", "screen"}) {
        SCOPED_TRACE(term);
        TerminalKeyTable table = Described(term);
        ExpectKeys(&table, common);
        ExpectKeys(&table, {
                               {"F1 and F5", "\x1bOP\x1b[15~", "F1 F5"},
                               {"cursor keys, both modes", "\x1bOA\x1b[A", "Up Up"},
                               {"Home and End", "\x1b[1~\x1b[4~", "Home End"},
                               {"Ctrl+Up", "\x1b[1;5A", "Up"},
                               {"Alt+Left", "\x1b\x1b[D", "Alt+Left"},
                           });
    }
}

TEST(Keys, Rxvt) {
    for (const char* term : {"rxvt-unicode", "rxvt"}) {
        SCOPED_TRACE(term);
        TerminalKeyTable table = Described(term);
        ExpectKeys(&table, common);
        ExpectKeys(&table, {
                               {"F1 and F12", "\x1b[11~\x1b[24~", "F1 F12"},
                               {"Home and End", "\x1b[7~\x1b[8~", "Home End"},
                               {"Shift and Ctrl with arrows", "\x1b[a\x1bOd", "Up Left"},
                               {"Shift+Insert, then a letter", "\x1b[2$x", "Insert x"},
                               {"Ctrl+Shift+F1, which no description names", "\x1b[11@", "F1"},
                               {"Alt+Up", "\x1b\x1b[A", "Alt+Up"},
                           });
    }
}

TEST(Keys, WithoutADescriptionTheCommonFormsServe) {
    TerminalKeyTable unknown;
    EXPECT_EQ(TerminalLoadKeyTable("no-such-terminal", &unknown), 0);
    EXPECT_EQ(unknown.count, 0);
    TerminalKeyTable unset;
    EXPECT_EQ(TerminalLoadKeyTable(nullptr, &unset), 0);
    EXPECT_EQ(TerminalLoadKeyTable("", &unset), 0);
    const TerminalKeyTable* none = nullptr;
    for (const TerminalKeyTable* table : {none, static_cast<const TerminalKeyTable*>(&unknown)}) {
        ExpectKeys(table, common);
        ExpectKeys(table, {
                              {"cursor keys, both modes", "\x1b[A\x1bOB", "Up Down"},
                              {"the Linux console's F1", "\x1b[[A", "F1"},
                              {"xterm's F1, rxvt's F1", "\x1bOP\x1b[11~", "F1 F1"},
                              {"rxvt's Shift+Insert", "\x1b[2$", "Insert"},
                              {"a key nobody names", "\x1b[99~\x1bOj", "Other Other"},
                          });
    }
}

TEST(Keys, ADescriptionsOwnStringWinsAndIsWaitedFor) {
    // A string none of the common forms knows: ESC x alone would be Alt+x.
    TerminalKeyTable table;
    table.count = 0;
    ASSERT_EQ(TerminalAddKeyString(&table, "\x1bx1", terminalKeyF1 + 8), 1);
    ExpectKeys(&table, {
                           {"the string", "\x1bx1", "F9"},
                           {"its start, then another key", "\x1bx2", "Alt+x 2"},
                           {"its start alone", "\x1bx", "Alt+x"},
                       });
}

TEST(Keys, CutSequencesAndTwoEscapes) {
    ExpectKeys(nullptr, {
                            {"ESC twice", "\x1b\x1b", "Esc Esc"},
                            {"ESC three times", "\x1b\x1b\x1b", "Esc Esc Esc"},
                            {"ESC in front of Alt+x",
                             "\x1b\x1b"
                             "x",
                             "Esc Alt+x"},
                            {"ESC [ alone is Alt+[", "\x1b[", "Alt+["},
                            {"ESC O alone is Alt+O", "\x1bO", "Alt+O"},
                            {"a sequence cut by the gap", "\x1b[1;5", "Other"},
                            {"a sequence broken by Ctrl+C", "\x1b[1;5\x03", "Other ^C"},
                            {"Alt+[, then Ctrl+C", "\x1b[\x03", "Alt+[ ^C"},
                            {"a sequence broken by ESC", "\x1b[1\x1b[A", "Other Up"},
                            {"a Linux F-key cut short", "\x1b[[", "Other"},
                            {"a character broken by ESC", "\xc3\x1b[A", "? Up"},
                            {"a sequence with no end", "\x1b[" + std::string(40, '1'),
                             "Other 1 1 1 1 1 1 1 1 1 1"},
                        });
}

TEST(Keys, BrokenUtf8IsOneQuestionMarkAndLosesNoKey) {
    ExpectKeys(nullptr,
               {
                   {"a cut two-byte character", "\xc3", "?"},
                   {"a cut three-byte character, then z", "\xe2\x82z", "? z"},
                   {"a stray continuation byte", "\x80z", "? z"},
                   {"bytes that begin nothing", "\xc0\xc1\xf5\xff", "? ? ? ?"},
                   {"an overlong slash", "\xc0\xaf", "? ?"},
                   {"an overlong three-byte form", "\xe0\x80\x80", "? ? ?"},
                   {"a surrogate", "\xed\xa0\x80", "? ? ?"},
                   {"past U+10FFFF", "\xf4\x90\x80\x80", "? ? ? ?"},
                   {"the last code points", "\xed\x9f\xbf\xf4\x8f\xbf\xbf", "U+D7FF U+10FFFF"},
                   {"a character cut by another", "\xe2\x82\xc3\xa9", "? U+00E9"},
               });
}

TEST(Keys, WaitsOnlyWhileMoreBytesCouldChangeTheKey) {
    TerminalKeyTable linux = Described("linux");
    struct {
        const TerminalKeyTable* table;
        std::string bytes;
        size_t used; // without the gap: 0 means "wait"
    } cases[] = {
        {nullptr, "\x1b", 0},     {nullptr, "\x1b[", 0},    {nullptr, "\x1b[1;", 0},
        {nullptr, "\xe2\x82", 0}, {nullptr, "\x1b\x1b", 0}, {&linux, "\x1b[[", 0},
        {&linux, "\x1b[1", 0},    {nullptr, "a\x1b", 1},    {nullptr, "\x1b[A\x1b", 3},
        {nullptr, "\x1bx", 2},    {nullptr, "\xc3z", 1},    {nullptr, "\x1b\x1bx", 1},
    };
    for (const auto& c : cases) {
        TerminalKey key;
        const auto* bytes = reinterpret_cast<const unsigned char*>(c.bytes.data());
        EXPECT_EQ(TerminalDecodeKey(c.table, bytes, c.bytes.size(), 0, &key), c.used) << c.bytes;
    }
    TerminalKey key;
    EXPECT_EQ(TerminalDecodeKey(nullptr, nullptr, 0, 1, &key), 0u);
}

TEST(Keys, TheTableTakesOnlyEscapeStringsThatFit) {
    TerminalKeyTable table;
    table.count = 0;
    EXPECT_EQ(TerminalAddKeyString(&table, "\x1b[A", terminalKeyUp), 1);
    EXPECT_EQ(TerminalAddKeyString(&table, "\x7f", terminalKeyDelete), 0);
    EXPECT_EQ(TerminalAddKeyString(&table, "\x1b", terminalKeyUp), 0);
    EXPECT_EQ(TerminalAddKeyString(&table, "AB", terminalKeyUp), 0);
    EXPECT_EQ(TerminalAddKeyString(&table, "\x1b[0123456789012345~", terminalKeyF1), 0);
    EXPECT_EQ(TerminalAddKeyString(&table, nullptr, terminalKeyUp), 0);
    EXPECT_EQ(TerminalAddKeyString(&table, "\x1b[A", terminalKeyCharacter), 0);
    EXPECT_EQ(table.count, 1);
    while (TerminalAddKeyString(&table, "\x1b[Q", terminalKeyF1)) {
    }
    EXPECT_EQ(table.count, int(terminalKeyTableMax));
}

} // namespace
