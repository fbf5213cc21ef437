// The key decoder on any bytes, for each terminal the tests know and without a description.
// Input: byte 0 picks the terminal, byte 1 seeds how the rest arrives in pieces, the rest is
// what the terminal sends. Checked:
// - every key takes 1..n of the n bytes it was given and nothing past them (the bytes are laid
//   at the very end of a heap block), and no key ever waits on more bytes than a reader holds;
// - the keys do not depend on how the bytes arrive, as long as no gap passes;
// - characters against UTF-8 itself: a character is the encoding of its code point, a '?' is
//   the longest start of an encoding the bytes hold (or one byte that begins none), and the
//   byte that ends it begins the next key.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "terminal/keys.h"
#include "terminfo_keys.h"

namespace {

// The most bytes any key may need before it is decided; a reader holds more than this.
const size_t window = 40;

struct Event {
    TerminalKey key;
    size_t length;
};

// The UTF-8 encoding of a code point from U+0080 up; returns its length.
size_t Encode(long code, uint8_t out[4]) {
    size_t n;
    if (code < 0x800) {
        out[0] = uint8_t(0xC0 | (code >> 6));
        n = 2;
    } else if (code < 0x10000) {
        out[0] = uint8_t(0xE0 | (code >> 12));
        out[1] = uint8_t(0x80 | ((code >> 6) & 0x3F));
        n = 3;
    } else {
        out[0] = uint8_t(0xF0 | (code >> 18));
        out[1] = uint8_t(0x80 | ((code >> 12) & 0x3F));
        out[2] = uint8_t(0x80 | ((code >> 6) & 0x3F));
        n = 4;
    }
    out[n - 1] = uint8_t(0x80 | (code & 0x3F));
    return n;
}

// One to three bytes as a number that keeps their count.
uint32_t Packed(const uint8_t* s, size_t n) {
    uint32_t v = uint32_t(n) << 24;
    for (size_t k = 0; k < n; ++k) {
        v |= uint32_t(s[k]) << (8 * (2 - k));
    }
    return v;
}

// Whether the bytes are a proper start of the encoding of some code point from U+0080 up,
// from every such encoding made once.
bool IsStart(const uint8_t* s, size_t n) {
    static const std::vector<uint32_t> starts = [] {
        std::vector<uint32_t> v;
        for (long code = 0x80; code <= 0x10FFFF; ++code) {
            if (code >= 0xD800 && code <= 0xDFFF) {
                continue;
            }
            uint8_t e[4];
            const size_t length = Encode(code, e);
            for (size_t k = 1; k < length; ++k) {
                v.push_back(Packed(e, k));
            }
        }
        std::sort(v.begin(), v.end());
        v.erase(std::unique(v.begin(), v.end()), v.end());
        return v;
    }();
    return n >= 1 && n <= 3 && std::binary_search(starts.begin(), starts.end(), Packed(s, n));
}

const TerminalKeyTable* Terminal(uint8_t pick) {
    static const char* const names[] = {"xterm", "linux", "tmux-256color", "rxvt-unicode"};
    static TerminalKeyTable tables[4];
    static bool loaded = false;
    if (!loaded) {
        for (int k = 0; k < 4; ++k) {
            if (!TerminalLoadKeyTable(names[k], &tables[k])) {
                std::abort(); // the tests need these descriptions
            }
        }
        loaded = true;
    }
    const int k = pick % 5;
    return k == 4 ? nullptr : &tables[k];
}

// Decodes bytes[*at..given): all of it when `ended`, else as far as it is decided.
void Drain(const TerminalKeyTable* table, const uint8_t* bytes, size_t* at, size_t given, int ended,
           std::vector<Event>* events) {
    static uint8_t* const block = new uint8_t[window];
    for (;;) {
        const size_t rest = given - *at;
        const size_t n = rest < window ? rest : window;
        const int last = n == rest; // the block holds all that was given
        uint8_t* const end = block + window;
        std::memcpy(end - n, bytes + *at, n);
        TerminalKey key;
        const size_t used = TerminalDecodeKey(table, n ? end - n : nullptr, n, ended && last, &key);
        // Waiting is right only when all was shown and more may come.
        if (used > n || (used == 0 && n > 0 && (ended || !last))) {
            std::abort();
        }
        if (used == 0) {
            return;
        }
        events->push_back(Event{key, used});
        *at += used;
    }
}

bool Same(const std::vector<Event>& a, const std::vector<Event>& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t k = 0; k < a.size(); ++k) {
        if (a[k].length != b[k].length || a[k].key.name != b[k].key.name ||
            a[k].key.code != b[k].key.code || a[k].key.alt != b[k].key.alt) {
            return false;
        }
    }
    return true;
}

// A character key taken from the n bytes at s, followed by `next` (-1: nothing).
void CheckCharacter(const TerminalKey& key, const uint8_t* s, size_t n, int next) {
    const uint8_t lead = s[0];
    if (lead < 0x80) {
        if (n != 1 || key.code != lead) {
            std::abort();
        }
        return;
    }
    if (key.code != '?') {
        uint8_t e[4];
        if (key.code < 0x80 || key.code > 0x10FFFF || (key.code >= 0xD800 && key.code <= 0xDFFF) ||
            Encode(key.code, e) != n || std::memcmp(e, s, n) != 0) {
            std::abort();
        }
        return;
    }
    // A '?': one byte that begins nothing, or a start of an encoding that the next byte
    // neither continues nor completes.
    if (!IsStart(s, n)) {
        if (n != 1) {
            std::abort();
        }
        return;
    }
    if (next < 0) {
        return;
    }
    uint8_t longer[4];
    std::memcpy(longer, s, n);
    longer[n] = uint8_t(next);
    const size_t whole = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    if (IsStart(longer, n + 1) || (n + 1 == whole && next >= 0x80 && next <= 0xBF)) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) {
        return 0;
    }
    const TerminalKeyTable* table = Terminal(data[0]);
    const uint8_t* bytes = data + 2;
    const size_t count = size - 2;

    static std::vector<Event> whole;
    whole.clear();
    size_t at = 0;
    Drain(table, bytes, &at, count, 0, &whole);
    Drain(table, bytes, &at, count, 1, &whole);

    static std::vector<Event> pieces;
    pieces.clear();
    at = 0;
    uint32_t state = data[1] * 2654435761u + 1;
    for (size_t given = 0; given < count;) {
        state = state * 1103515245u + 12345u;
        given += std::min<size_t>(1 + (state >> 16) % 7, count - given);
        Drain(table, bytes, &at, given, 0, &pieces);
    }
    Drain(table, bytes, &at, count, 1, &pieces);
    if (!Same(whole, pieces)) {
        std::abort();
    }

    at = 0;
    for (const Event& e : whole) {
        const uint8_t* s = bytes + at;
        at += e.length;
        const int next = at < count ? bytes[at] : -1;
        if (e.key.name != terminalKeyCharacter) {
            if (s[0] != 0x1b || e.key.name < terminalKeyUp || e.key.name > terminalKeyOther) {
                std::abort();
            }
        } else if (e.key.alt) {
            if (e.length < 2 || s[0] != 0x1b) {
                std::abort();
            }
            CheckCharacter(e.key, s + 1, e.length - 1, next);
        } else if (s[0] == 0x1b) {
            if (e.length != 1 || e.key.code != 27) {
                std::abort();
            }
        } else {
            CheckCharacter(e.key, s, e.length, next);
        }
    }
    if (at != count) {
        std::abort();
    }
    return 0;
}
