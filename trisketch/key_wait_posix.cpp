// The key from the controlling terminal, through the terminal layer: raw while the wait lasts,
// handed back however it ends. Ctrl+C is a key here, as it is to _getch.
#include "key_wait.h"

#include <fcntl.h>
#include <unistd.h>

#include "terminal/terminal.h"

void WaitKey() {
    const int tty = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (tty < 0) {
        return;
    }
    TerminalOpen(tty, 0, -1, nullptr);
    TerminalKey key;
    TerminalReadKey(&key);
    TerminalClose();
    close(tty);
}
