// The keys a terminal sends, decoded from its bytes: one key per key press, whatever the bytes.
// Nothing here reads a terminal; the decoder is a plain function over a buffer.
#pragma once

#include <cstddef>

// The keys that give no character. Function keys run from terminalKeyF1 to terminalKeyF1 + 62
// (F63).
enum TerminalKeyName {
    terminalKeyCharacter = 0, // a key that gives a character: TerminalKey.code
    terminalKeyUp,
    terminalKeyDown,
    terminalKeyRight,
    terminalKeyLeft,
    terminalKeyHome,
    terminalKeyEnd,
    terminalKeyInsert,
    terminalKeyDelete,
    terminalKeyPageUp,
    terminalKeyPageDown,
    terminalKeyBackTab,
    terminalKeyF1,
    terminalKeyOther =
        terminalKeyF1 + 63 // a key sequence that names no key we know, or one cut short
};

struct TerminalKey {
    int name;  // terminalKeyCharacter, or which key without a character
    long code; // for a character: its code point; '?' for bytes that are no UTF-8 character
    int alt;   // 1 when the key came with Alt (an ESC in front of it)
};

// The byte strings one terminal sends for its keys without a character, as its description
// gives them. Each begins with ESC.
enum { terminalKeyStringMax = 15, terminalKeyTableMax = 96 };
struct TerminalKeyString {
    unsigned char bytes[terminalKeyStringMax];
    unsigned char length;
    unsigned char name;
};
struct TerminalKeyTable {
    TerminalKeyString strings[terminalKeyTableMax];
    int count;
};

// Adds one key string to the table. A string that does not begin with ESC, has fewer than two
// bytes or more than terminalKeyStringMax, or does not fit, is left out: returns 0 then, 1 when
// added.
int TerminalAddKeyString(TerminalKeyTable* table, const char* bytes, int name);

// Decodes the key at the start of bytes[0..n). The table (null: none) is matched first, the
// xterm, VT, rxvt and Linux console forms after it. `ended` says that no more bytes follow soon:
// the gap after the last byte has passed, or the input has ended.
// Returns how many bytes the key takes (1..n) and fills *key. Returns 0 when n is 0, or when
// the bytes may be the start of a longer key and !ended: the caller waits for more (at most the
// gap) and calls again. Bytes that follow a key never change how that key was decoded.
size_t TerminalDecodeKey(const TerminalKeyTable* table, const unsigned char* bytes, size_t n,
                         int ended, TerminalKey* key);
