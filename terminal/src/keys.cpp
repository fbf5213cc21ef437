#include "terminal/keys.h"

#include <cstring>

static const unsigned char esc = 0x1b;

// A key sequence without its final byte after this many bytes is taken as cut short: no
// terminal sends a longer one, and whoever buffers the bytes needs room for no more.
enum { sequenceMax = 32 };

int TerminalAddKeyString(TerminalKeyTable* table, const char* bytes, int name) {
    const size_t length = bytes ? std::strlen(bytes) : 0;
    if (length < 2 || length > terminalKeyStringMax ||
        static_cast<unsigned char>(bytes[0]) != esc || table->count >= terminalKeyTableMax ||
        name <= terminalKeyCharacter || name > terminalKeyOther) {
        return 0;
    }
    TerminalKeyString* s = &table->strings[table->count++];
    std::memcpy(s->bytes, bytes, length);
    s->length = static_cast<unsigned char>(length);
    s->name = static_cast<unsigned char>(name);
    return 1;
}

// One UTF-8 character, or '?' for the longest start of one that the bytes hold (at least one
// byte): the byte that breaks a character is not part of it and begins the next key.
static size_t DecodeCharacter(const unsigned char* b, size_t n, int ended, TerminalKey* key) {
    const unsigned char lead = b[0];
    *key = TerminalKey{terminalKeyCharacter, lead, 0};
    if (lead < 0x80) {
        return 1;
    }
    size_t more;
    long code;
    // The second byte's range rules out overlong forms, surrogates and codes past U+10FFFF.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        more = 1;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        more = 2;
        code = lead & 0x0F;
        low = lead == 0xE0 ? 0xA0 : low;
        high = lead == 0xED ? 0x9F : high;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        more = 3;
        code = lead & 0x07;
        low = lead == 0xF0 ? 0x90 : low;
        high = lead == 0xF4 ? 0x8F : high;
    } else {
        key->code = '?';
        return 1;
    }
    for (size_t i = 1; i <= more; ++i) {
        if (i == n) {
            if (!ended) {
                return 0;
            }
            key->code = '?';
            return i;
        }
        if (b[i] < low || b[i] > high) {
            key->code = '?';
            return i;
        }
        code = (code << 6) | (b[i] & 0x3F);
        low = 0x80;
        high = 0xBF;
    }
    key->code = code;
    return more + 1;
}

// The longest string of the table that the bytes begin with (0: none); *longer is 1 when the
// bytes are the start of a longer string.
static size_t MatchTable(const TerminalKeyTable* table, const unsigned char* b, size_t n,
                         int* longer, int* name) {
    size_t best = 0;
    *longer = 0;
    for (int k = 0; table && k < table->count; ++k) {
        const TerminalKeyString& s = table->strings[k];
        if (std::memcmp(s.bytes, b, s.length < n ? s.length : n) != 0) {
            continue;
        }
        if (s.length > n) {
            *longer = 1;
        } else if (s.length > best) {
            best = s.length;
            *name = s.name;
        }
    }
    return best;
}

static int IsParameter(unsigned char c) {
    return c >= 0x30 && c <= 0x3F;
}
// rxvt ends its shifted editing keys with '$', which ECMA-48 makes an intermediate byte.
static int IsIntermediate(unsigned char c) {
    return c >= 0x20 && c <= 0x2F && c != '$';
}
static int IsFinal(unsigned char c) {
    return (c >= 0x40 && c <= 0x7E) || c == '$';
}

// The keys sent as ESC [ number ~ (xterm, VT220, the Linux console) and, shifted or with Ctrl,
// ESC [ number $, ^ or @ (rxvt).
static int NumberedKey(long number) {
    static const unsigned char editing[9] = {0,
                                             terminalKeyHome,
                                             terminalKeyInsert,
                                             terminalKeyDelete,
                                             terminalKeyEnd,
                                             terminalKeyPageUp,
                                             terminalKeyPageDown,
                                             terminalKeyHome,
                                             terminalKeyEnd};
    // F1 to F20, with the gaps the VT220 left in the numbers.
    static const unsigned char function[20] = {11, 12, 13, 14, 15, 17, 18, 19, 20, 21,
                                               23, 24, 25, 26, 28, 29, 31, 32, 33, 34};
    if (number >= 1 && number <= 8) {
        return editing[number];
    }
    for (int f = 0; f < 20; ++f) {
        if (function[f] == number) {
            return terminalKeyF1 + f;
        }
    }
    return terminalKeyOther;
}

// The keys sent as ESC [ letter or ESC O letter, modified or not (ESC [ 1 ; 5 A).
static int LetteredKey(unsigned char final) {
    switch (final) {
    case 'A':
    case 'a': // rxvt: with Shift (ESC [) or Ctrl (ESC O)
        return terminalKeyUp;
    case 'B':
    case 'b':
        return terminalKeyDown;
    case 'C':
    case 'c':
        return terminalKeyRight;
    case 'D':
    case 'd':
        return terminalKeyLeft;
    case 'H':
        return terminalKeyHome;
    case 'F':
        return terminalKeyEnd;
    case 'Z':
        return terminalKeyBackTab;
    case 'P':
    case 'Q':
    case 'R':
    case 'S':
        return terminalKeyF1 + (final - 'P');
    default:
        return terminalKeyOther;
    }
}

enum { sequenceComplete, sequenceNeedsMore, sequenceCut };
struct Sequence {
    int state;
    size_t length; // complete: the whole sequence; cut: the bytes that belong to it
    int name;
};

// A control sequence ESC [ parameters intermediates final, or ESC O parameters final, that
// b[0..n) begins with (b[1] is '[' or 'O').
static Sequence ParseSequence(const unsigned char* b, size_t n) {
    const int csi = b[1] == '[';
    size_t i = 2;
    if (csi && i < n && b[i] == '[') {
        // The Linux console's F1 to F5: ESC [ [ A to ESC [ [ E.
        if (++i == n) {
            return Sequence{sequenceNeedsMore, i, 0};
        }
        if (!IsFinal(b[i])) {
            return Sequence{sequenceCut, i, 0};
        }
        return Sequence{sequenceComplete, i + 1,
                        b[i] >= 'A' && b[i] <= 'E' ? terminalKeyF1 + (b[i] - 'A')
                                                   : terminalKeyOther};
    }
    for (; i < n && i < sequenceMax && IsParameter(b[i]); ++i) {
    }
    for (; csi && i < n && i < sequenceMax && IsIntermediate(b[i]); ++i) {
    }
    if (i >= sequenceMax) {
        return Sequence{sequenceCut, i, 0};
    }
    if (i == n) {
        return Sequence{sequenceNeedsMore, i, 0};
    }
    if (!IsFinal(b[i])) {
        return Sequence{sequenceCut, i, 0};
    }
    const unsigned char final = b[i];
    long number = 0; // the first parameter
    for (size_t k = 2; k < i && b[k] >= '0' && b[k] <= '9'; ++k) {
        number = number < 1000 ? number * 10 + (b[k] - '0') : number;
    }
    const int numbered = final == '~' || final == '$' || final == '^' || final == '@';
    return Sequence{sequenceComplete, i + 1,
                    csi && numbered ? NumberedKey(number) : LetteredKey(final)};
}

// A key that begins with ESC (b[0]). altAllowed: an ESC in front of a key sequence may stand
// for Alt; not again inside such a key.
static size_t DecodeEscape(const TerminalKeyTable* table, const unsigned char* b, size_t n,
                           int ended, int altAllowed, TerminalKey* key) {
    int longer = 0;
    int name = 0;
    const size_t matched = MatchTable(table, b, n, &longer, &name);
    if (longer && !ended) {
        return 0;
    }
    if (matched) {
        *key = TerminalKey{name, 0, 0};
        return matched;
    }
    if (n == 1) {
        if (!ended) {
            return 0;
        }
        *key = TerminalKey{terminalKeyCharacter, esc, 0}; // ESC alone
        return 1;
    }
    if (b[1] == '[' || b[1] == 'O') {
        Sequence s = ParseSequence(b, n);
        if (s.state == sequenceNeedsMore) {
            if (!ended) {
                return 0;
            }
            s.state = sequenceCut;
        }
        if (s.state == sequenceComplete) {
            *key = TerminalKey{s.name, 0, 0};
        } else if (s.length == 2) {
            *key = TerminalKey{terminalKeyCharacter, b[1], 1}; // Alt+[ or Alt+O, typed as such
        } else {
            *key = TerminalKey{terminalKeyOther, 0, 0};
        }
        return s.length;
    }
    if (b[1] == esc) {
        // ESC in front of a key sequence: that key with Alt (rxvt sends Alt+Up so). In front
        // of anything else the first ESC is a key of its own.
        TerminalKey inner;
        const size_t used = altAllowed ? DecodeEscape(table, b + 1, n - 1, ended, 0, &inner) : 1;
        if (used == 0) {
            return 0;
        }
        if (altAllowed && inner.name != terminalKeyCharacter) {
            *key = inner;
            key->alt = 1;
            return used + 1;
        }
        *key = TerminalKey{terminalKeyCharacter, esc, 0};
        return 1;
    }
    // ESC in front of a character: the character typed with Alt.
    const size_t used = DecodeCharacter(b + 1, n - 1, ended, key);
    if (used == 0) {
        return 0;
    }
    key->alt = 1;
    return used + 1;
}

size_t TerminalDecodeKey(const TerminalKeyTable* table, const unsigned char* bytes, size_t n,
                         int ended, TerminalKey* key) {
    if (n == 0) {
        return 0;
    }
    if (bytes[0] != esc) {
        return DecodeCharacter(bytes, n, ended, key);
    }
    return DecodeEscape(table, bytes, n, ended, 1, key);
}
