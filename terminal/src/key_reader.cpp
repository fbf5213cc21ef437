#include "terminal/key_reader.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

void TerminalStartKeyReader(TerminalKeyReader* reader, int fd, const TerminalKeyTable* table) {
    reader->fd = fd;
    reader->table = table;
    reader->gapMs = keyGapMs;
    reader->count = 0;
    reader->ended = fd < 0; // poll would pass over it and wait for ever
}

enum { byteRead, gapPassed, inputEnded };

// One byte at a time, so that a key takes no byte of the keys after it from the terminal.
static int ReadByte(int fd, int waitMs, unsigned char* byte) {
    for (;;) {
        pollfd ready = {fd, POLLIN, 0};
        const int n = poll(&ready, 1, waitMs);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) {
            continue;
        }
        if (n == 0) {
            return gapPassed;
        }
        if (n < 0) {
            return inputEnded;
        }
        const ssize_t got = read(fd, byte, 1);
        if (got == 1) {
            return byteRead;
        }
        if (got < 0 && (errno == EINTR || errno == EAGAIN)) {
            continue;
        }
        return inputEnded;
    }
}

int TerminalNextKey(TerminalKeyReader* reader, TerminalKey* key) {
    // The end is found again by the next read: a descriptor put in place of the one that
    // ended is read from then.
    if (reader->count == 0) {
        reader->ended = reader->fd < 0;
    }
    int waited = 0;
    for (;;) {
        // A full buffer holds more than any key the decoder waits on: it decides at once.
        const int ended = reader->ended || waited || reader->count == sizeof reader->pending;
        const size_t used =
            TerminalDecodeKey(reader->table, reader->pending, reader->count, ended, key);
        if (used > 0) {
            reader->count -= used;
            std::memmove(reader->pending, reader->pending + used, reader->count);
            return 1;
        }
        if (reader->ended) {
            return 0;
        }
        const int waitMs = reader->count > 0 ? reader->gapMs : -1;
        switch (ReadByte(reader->fd, waitMs, &reader->pending[reader->count])) {
        case byteRead:
            ++reader->count;
            waited = 0;
            break;
        case gapPassed:
            waited = 1;
            break;
        default:
            reader->ended = 1;
            break;
        }
    }
}
