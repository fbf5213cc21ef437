// The key decoder on any bytes, for each terminal the tests know and without a description.
// Input: byte 0 picks the terminal, byte 1 seeds how the rest arrives in pieces, the rest is
// what the terminal sends. Checked:
// - every key takes 1..n of the n bytes it was given and nothing past them (each call gets an
//   exact copy), and no key ever waits on more bytes than a reader's buffer holds;
// - the keys do not depend on how the bytes arrive, as long as no gap passes;
// - characters against UTF-8 itself: a character is the encoding of its code point, a '?' is
//   the longest start of an encoding the bytes hold (or one byte that begins none), and the
//   byte that ends it begins the next key.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "keys.h"
#include "terminfo_keys.h"

namespace {

// The most bytes any key may need before it is decided; a reader holds more than this.
const size_t window = 40;

struct Event {
    TerminalKey key;
    size_t length;
};

std::string Encode(long code) {
    std::string s;
    if (code < 0x800) {
        s += char(0xC0 | (code >> 6));
    } else if (code < 0x10000) {
        s += char(0xE0 | (code >> 12));
        s += char(0x80 | ((code >> 6) & 0x3F));
    } else {
        s += char(0xF0 | (code >> 18));
        s += char(0x80 | ((code >> 12) & 0x3F));
        s += char(0x80 | ((code >> 6) & 0x3F));
    }
    s += char(0x80 | (code & 0x3F));
    return s;
}

// Every proper start of the UTF-8 encoding of a code point from U+0080 up.
const std::set<std::string>& Starts() {
    static const std::set<std::string> starts = [] {
        std::set<std::string> s;
        for (long code = 0x80; code <= 0x10FFFF; ++code) {
            if (code >= 0xD800 && code <= 0xDFFF) {
                continue;
            }
            const std::string e = Encode(code);
            for (size_t k = 1; k < e.size(); ++k) {
                s.insert(e.substr(0, k));
            }
        }
        return s;
    }();
    return starts;
}

const KeyTable* Terminal(uint8_t pick) {
    static const char* const names[] = {"xterm", "linux", "tmux-256color", "rxvt-unicode"};
    static KeyTable tables[4];
    static bool loaded = false;
    if (!loaded) {
        for (int k = 0; k < 4; ++k) {
            if (!LoadKeyTable(names[k], &tables[k])) {
                std::abort(); // the tests need these descriptions
            }
        }
        loaded = true;
    }
    const int k = pick % 5;
    return k == 4 ? nullptr : &tables[k];
}

// Decodes what is pending: all of it when `ended`, else as far as it is decided.
void Drain(const KeyTable* table, std::vector<uint8_t>* pending, int ended,
           std::vector<Event>* events) {
    size_t at = 0;
    for (;;) {
        const size_t rest = pending->size() - at;
        const size_t n = rest < window ? rest : window;
        std::vector<uint8_t> exact(pending->begin() + long(at), pending->begin() + long(at + n));
        TerminalKey key;
        const size_t used =
            DecodeKey(table, exact.empty() ? nullptr : exact.data(), n, ended || n < rest, &key);
        if (used > n || (used == 0 && n > 0 && (ended || n == window))) {
            std::abort();
        }
        if (used == 0) {
            break;
        }
        events->push_back(Event{key, used});
        at += used;
    }
    pending->erase(pending->begin(), pending->begin() + long(at));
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

// A character key taken from bytes s, followed by `next` (-1: nothing).
void CheckCharacter(const TerminalKey& key, const std::string& s, int next) {
    const unsigned char lead = static_cast<unsigned char>(s[0]);
    if (lead < 0x80) {
        if (s.size() != 1 || key.code != lead) {
            std::abort();
        }
        return;
    }
    const std::set<std::string>& starts = Starts();
    if (key.code != '?') {
        if (key.code < 0x80 || key.code > 0x10FFFF || Encode(key.code) != s) {
            std::abort();
        }
        return;
    }
    // A '?': one byte that begins nothing, or a start of an encoding that the next byte
    // neither continues nor completes.
    if (!starts.count(s)) {
        if (s.size() != 1) {
            std::abort();
        }
        return;
    }
    if (next < 0) {
        return;
    }
    const std::string longer = s + char(next);
    const size_t whole = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    if (starts.count(longer) || (longer.size() == whole && next >= 0x80 && next <= 0xBF)) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) {
        return 0;
    }
    const KeyTable* table = Terminal(data[0]);
    const std::vector<uint8_t> bytes(data + 2, data + size);

    std::vector<Event> whole;
    std::vector<uint8_t> pending(bytes);
    Drain(table, &pending, 0, &whole);
    Drain(table, &pending, 1, &whole);

    std::vector<Event> pieces;
    pending.clear();
    uint32_t state = data[1] * 2654435761u + 1;
    for (size_t at = 0; at < bytes.size();) {
        state = state * 1103515245u + 12345u;
        size_t n = 1 + (state >> 16) % 7;
        n = n < bytes.size() - at ? n : bytes.size() - at;
        pending.insert(pending.end(), bytes.begin() + long(at), bytes.begin() + long(at + n));
        at += n;
        Drain(table, &pending, 0, &pieces);
    }
    Drain(table, &pending, 1, &pieces);
    if (!Same(whole, pieces)) {
        std::abort();
    }

    size_t at = 0;
    for (const Event& e : whole) {
        const std::string s(bytes.begin() + long(at), bytes.begin() + long(at + e.length));
        at += e.length;
        const int next = at < bytes.size() ? bytes[at] : -1;
        if (e.key.name != keyCharacter) {
            if (s[0] != 0x1b || e.key.name < keyUp || e.key.name > keyOther) {
                std::abort();
            }
        } else if (e.key.alt) {
            if (s.size() < 2 || s[0] != 0x1b) {
                std::abort();
            }
            CheckCharacter(e.key, s.substr(1), next);
        } else if (s == "\x1b") {
            if (e.key.code != 27) {
                std::abort();
            }
        } else {
            CheckCharacter(e.key, s, next);
        }
    }
    if (at != bytes.size()) {
        std::abort();
    }
    return 0;
}
