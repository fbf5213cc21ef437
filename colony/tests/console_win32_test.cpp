// The console port on Win32: what it makes of console input records, and its input when that
// is not a console.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <cstring>

#include "console.h"
#include "key_record_win32.h"
#include "rules.h"

namespace {

INPUT_RECORD Key(BOOL down, unsigned char ch) {
    INPUT_RECORD r;
    std::memset(&r, 0, sizeof r);
    r.EventType = KEY_EVENT;
    r.Event.KeyEvent.bKeyDown = down;
    r.Event.KeyEvent.wRepeatCount = 1;
    r.Event.KeyEvent.uChar.AsciiChar = static_cast<CHAR>(ch);
    return r;
}

// Another kind of event whose bytes, read as a key event, would be a press of ESC: only the
// event type may tell them apart.
INPUT_RECORD NotAKey(WORD type) {
    INPUT_RECORD r = Key(TRUE, 27);
    r.EventType = type;
    return r;
}

TEST(ConsoleInput, RecordsBecomeKeyEventsAndOnlyKeyPressesGiveLines) {
    struct Case {
        const char* what;
        INPUT_RECORD record;
        KeyEvent ev;
        KeyAction action;
    } cases[] = {
        {"press of a", Key(TRUE, 'a'), {1, 1, 97}, keyLine},
        {"release of a", Key(FALSE, 'a'), {1, 0, 97}, keyIgnore},
        {"key without a character", Key(TRUE, 0), {1, 1, 0}, keyLine},
        {"character code 233", Key(TRUE, 0xE9), {1, 1, -23}, keyLine},
        {"character code 128", Key(TRUE, 0x80), {1, 1, -128}, keyLine},
        {"character code 255", Key(TRUE, 0xFF), {1, 1, -1}, keyLine},
        {"ESC", Key(TRUE, 27), {1, 1, 27}, keyEnd},
        {"focus", NotAKey(FOCUS_EVENT), {0, 0, 0}, keyIgnore},
        {"mouse", NotAKey(MOUSE_EVENT), {0, 0, 0}, keyIgnore},
        {"window size", NotAKey(WINDOW_BUFFER_SIZE_EVENT), {0, 0, 0}, keyIgnore},
        {"menu", NotAKey(MENU_EVENT), {0, 0, 0}, keyIgnore},
    };
    for (const Case& c : cases) {
        KeyEvent ev = KeyEventOf(c.record);
        EXPECT_EQ(ev.isKey, c.ev.isKey) << c.what;
        EXPECT_EQ(ev.down, c.ev.down) << c.what;
        EXPECT_EQ(ev.ch, c.ev.ch) << c.what;
        EXPECT_EQ(KeyActionOf(ev), c.action) << c.what;
    }
}

TEST(ConsoleInput, AFailedReadIsNoKeyEvent) {
    char path[MAX_PATH], dir[MAX_PATH];
    GetTempPathA(MAX_PATH, dir);
    GetTempFileNameA(dir, "key", 0, path);
    HANDLE file = CreateFileA(path, GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD written;
    WriteFile(file, "a\x1b", 2, &written, nullptr);
    SetFilePointer(file, 0, nullptr, FILE_BEGIN);
    HANDLE saved = GetStdHandle(STD_INPUT_HANDLE);
    SetStdHandle(STD_INPUT_HANDLE, file);
    OpenConsole();
    KeyEvent ev = {7, 7, 7};
    EXPECT_EQ(ReadKeyEvent(&ev), 0);
    EXPECT_EQ(ev.isKey, 7) << "nothing taken for a key event";
    SetStdHandle(STD_INPUT_HANDLE, saved);
    CloseHandle(file);
}

} // namespace
