// The console in a web page: the page's terminal (web/terminal.js) takes the same bytes the
// Linux build writes to its terminal, cursor-addressing and colour sequences ahead of the text
// (console_terminal.cpp), and hands over the bytes its keys send, which the terminal layer's
// decoder reads as on Linux, one key event at a time. The keyboard thread waits for the page
// between keys.
#include <emscripten.h>

#include <cstdio>
#include <cstring>
#include <sys/types.h>

#include "console.h"
#include "terminal/console_keys.h"
#include "console_terminal.h"
#include "terminal/keys.h"
#include "threads_web.h"
#include "writer.h"

EM_JS(void, TerminalWebWrite, (const char* bytes, int n),
      { Module["terminalWrite"](HEAPU8.slice(bytes, bytes + n)); });

// Copies at most room bytes of the first key the page delivered and the program has not taken
// all of; *whole is 1 when they are its last. Returns how many, or -1 when no key waits. A
// delivery is one key event of the page's: the bytes its key sends, none for a key that sends
// none (a modifier alone).
EM_JS(int, TerminalWebTakeKey, (unsigned char* bytes, int room, int* whole), {
    var keys = Module["terminalKeys"];
    if (!keys.length) {
        return -1;
    }
    var chunk = keys[0];
    var taken = Math.min(chunk.length, room);
    HEAPU8.set(chunk.subarray(0, taken), bytes);
    if (taken == chunk.length) {
        keys.shift();
        HEAP32[whole >> 2] = 1;
    } else {
        keys[0] = chunk.subarray(taken);
        HEAP32[whole >> 2] = 0;
    }
    return taken;
});

// Makes the page's terminal (web/terminal.js).
extern "C" void terminal_web_open();

static ssize_t ToTerminal(void*, const char* bytes, size_t n) {
    TerminalWebWrite(bytes, static_cast<int>(n));
    return static_cast<ssize_t>(n);
}

void OpenConsole() {
    terminal_web_open();
    // Whole Writes at a time: each one ends with a flush.
    static char buffer[4096];
    cookie_io_functions_t calls = {nullptr, ToTerminal, nullptr, nullptr};
    std::FILE* terminal = fopencookie(nullptr, "w", calls);
    if (!terminal)
        return; // standard output, the page's text below the terminal, is what is left
    std::setvbuf(terminal, buffer, _IOFBF, sizeof buffer);
    colony::out = terminal;
}

// The page's terminal takes every write.
bool OutputReaderGone() {
    return false;
}

// The page's keys one at a time, as the console delivers key events: a key never runs on into
// the next delivery, however many are waiting (ESC then q is two keys, not Alt+q).
int ReadKeyEvent(KeyEvent* ev) {
    static unsigned char pending[64]; // bytes of the delivery being decoded
    static size_t count = 0;
    static int whole = 1; // pending holds the last of its delivery
    for (;;) {
        if (count) {
            TerminalKey key;
            const size_t used =
                TerminalDecodeKey(nullptr, pending, count, whole || count == sizeof pending, &key);
            if (used) {
                std::memmove(pending, pending + used, count - used);
                count -= used;
                return TerminalKeyPress(ev, TerminalConsoleCharacter(key));
            }
        }
        const int got =
            TerminalWebTakeKey(pending + count, static_cast<int>(sizeof pending - count), &whole);
        if (got < 0) {
            WaitForPage();
        } else if (got == 0 && whole && count == 0) {
            return TerminalKeyPress(ev, 0); // a key that sends no bytes
        } else {
            count += static_cast<size_t>(got);
        }
    }
}
