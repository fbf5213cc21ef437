// What the Win32 console port makes of one console input record, apart from the read itself
// so that a test can hand it any record.
#pragma once

#include <windows.h>

#include "console.h"

// The key event of a console input record: any record but a key event (mouse, focus, window
// size, menu) is no key and carries no character; the character is the record's ANSI
// character as a signed 8-bit value.
KeyEvent KeyEventOf(const INPUT_RECORD& record);
