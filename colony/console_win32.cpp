// The Win32 console: cells and attributes through the console API, key events from the
// console input.
#include <windows.h>

#include <cstdlib>

#include "console.h"
#include "key_record_win32.h"

static HANDLE h;
static HANDLE in;

void OpenConsole() {
    h = GetStdHandle(STD_OUTPUT_HANDLE);
    in = GetStdHandle(STD_INPUT_HANDLE);
}

void ClearConsole() {
    std::system("cls");
}

void Select(int x, int y, int attr) {
    COORD cell;
    cell.X = static_cast<SHORT>(x);
    cell.Y = static_cast<SHORT>(y);
    SetConsoleCursorPosition(h, cell);
    SetConsoleTextAttribute(h, static_cast<WORD>(attr));
}

// errno says only "invalid argument" for a write into a pipe nobody reads; the system's own
// code, which the runtime keeps beside errno, names it.
bool OutputReaderGone() {
    const unsigned long code = _doserrno;
    return code == ERROR_NO_DATA || code == ERROR_BROKEN_PIPE || code == ERROR_PIPE_NOT_CONNECTED;
}

// The record's event is a union: only a key event's bytes may be read as a key.
KeyEvent KeyEventOf(const INPUT_RECORD& record) {
    KeyEvent ev = {0, 0, 0};
    if (record.EventType != KEY_EVENT)
        return ev;
    ev.isKey = 1;
    ev.down = record.Event.KeyEvent.bKeyDown ? 1 : 0;
    ev.ch = static_cast<signed char>(record.Event.KeyEvent.uChar.AsciiChar);
    return ev;
}

// A failed read (the input is no console, or it is gone) is never a key event: the keyboard
// thread stops instead of spinning on the error.
int ReadKeyEvent(KeyEvent* ev) {
    INPUT_RECORD record;
    DWORD count = 0;
    if (!ReadConsoleInputA(in, &record, 1, &count) || count != 1)
        return 0;
    *ev = KeyEventOf(record);
    return 1;
}
