// The key in a web page: the page keeps a flag for a key pressed on it (Module.takeKey answers
// and clears it); the wait asks every 20 ms and gives the page its turn in between (Asyncify
// unwinds the program's stack and rewinds it when the time is up).
#include "key_wait.h"

#include <emscripten.h>

// 1: a key was pressed since the last question; 0: none; -1: the page has no keyboard.
EM_JS(int, KeyWebTake, (), {
    if (!Module["takeKey"]) {
        return -1;
    }
    return Module["takeKey"]() ? 1 : 0;
});

void WaitKey() {
    while (KeyWebTake() == 0) {
        emscripten_sleep(20);
    }
}
