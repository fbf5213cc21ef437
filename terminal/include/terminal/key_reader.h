// Keys read from a descriptor: a terminal in the programs, any pipe in tests. The wait blocks
// on the descriptor; after a byte that may begin a longer key it waits at most the gap.
#pragma once

#include <cstddef>

#include "terminal/keys.h"

// A terminal writes all the bytes of one key at once: a lone ESC, or a key sequence cut short,
// is one that nothing follows within this time.
enum { keyGapMs = 100 };

struct TerminalKeyReader {
    int fd;
    const TerminalKeyTable* table; // null: the common forms only
    int gapMs;
    unsigned char pending[64]; // bytes read and not yet taken by a key
    size_t count;
    int ended; // the input has ended or can no longer be read, seen by this TerminalNextKey
};

void TerminalStartKeyReader(TerminalKeyReader* reader, int fd, const TerminalKeyTable* table);

// Waits for the next key. Returns 1 and the key; 0 once the input has ended or failed and
// every byte read before has been given out as a key. A read interrupted by a signal is
// taken up again.
int TerminalNextKey(TerminalKeyReader* reader, TerminalKey* key);
