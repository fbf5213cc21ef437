// The console in a web page: the page's terminal (web/terminal.js) takes the same bytes the
// Linux build writes to its terminal, cursor-addressing and colour sequences ahead of the text
// (console_terminal.cpp), and hands over the bytes its keys send, which the terminal layer's
// decoder reads as on Linux. The keyboard thread waits for the page between keys.
#include <emscripten.h>

#include <cstdio>
#include <cstring>
#include <sys/types.h>

#include "console.h"
#include "console_keys.h"
#include "console_terminal.h"
#include "keys.h"
#include "threads_web.h"
#include "writer.h"

EM_JS(void, TerminalWebWrite, (const char* bytes, int n),
      { Module["terminalWrite"](HEAPU8.slice(bytes, bytes + n)); });

// Copies at most room bytes of the keys the page delivered; *whole is 1 when they end where
// a delivery ended (the terminal sends each key's bytes together: nothing more of a key that
// may go on is coming).
EM_JS(int, TerminalWebTakeKeys, (unsigned char* bytes, int room, int* whole), {
    var keys = Module["terminalKeys"];
    var n = 0;
    while (keys.length && n < room) {
        var chunk = keys[0];
        var taken = Math.min(chunk.length, room - n);
        HEAPU8.set(chunk.subarray(0, taken), bytes + n);
        n += taken;
        if (taken == chunk.length) {
            keys.shift();
            HEAP32[whole >> 2] = 1;
        } else {
            keys[0] = chunk.subarray(taken);
            HEAP32[whole >> 2] = 0;
        }
    }
    return n;
});

static ssize_t ToTerminal(void*, const char* bytes, size_t n) {
    TerminalWebWrite(bytes, static_cast<int>(n));
    return static_cast<ssize_t>(n);
}

void OpenConsole() {
    // Whole Writes at a time: each one ends with a flush.
    static char buffer[4096];
    cookie_io_functions_t calls = {nullptr, ToTerminal, nullptr, nullptr};
    std::FILE* terminal = fopencookie(nullptr, "w", calls);
    if (!terminal)
        return; // standard output, the page's text below the terminal, is what is left
    std::setvbuf(terminal, buffer, _IOFBF, sizeof buffer);
    colony::out = terminal;
}

void ClearConsole() {
    WriteTerminalClear(colony::out);
    std::fflush(colony::out);
}

void Select(int x, int y, int attr) {
    WriteTerminalSelect(colony::out, x, y, attr);
}

// The page's terminal takes every write.
bool OutputReaderGone() {
    return false;
}

int ReadKeyEvent(KeyEvent* ev) {
    static unsigned char pending[64];
    static size_t count = 0;
    static int whole = 0;
    for (;;) {
        TerminalKey key;
        const size_t used =
            TerminalDecodeKey(nullptr, pending, count, whole || count == sizeof pending, &key);
        if (used) {
            std::memmove(pending, pending + used, count - used);
            count -= used;
            // A terminal sends no releases: every key is a press.
            ev->isKey = 1;
            ev->down = 1;
            ev->ch = TerminalConsoleCharacter(key);
            return 1;
        }
        const int got =
            TerminalWebTakeKeys(pending + count, static_cast<int>(sizeof pending - count), &whole);
        if (got == 0)
            WaitForPage();
        count += static_cast<size_t>(got);
    }
}
