// The keys a terminal sends, decoded from its bytes: one key per key press, whatever the bytes.
// Nothing here reads a terminal; the decoder is a plain function over a buffer.
#pragma once

#include <cstddef>

// The keys that give no character. Function keys run from keyF1 to keyF1 + 62 (F63).
enum TerminalKeyName {
    keyCharacter = 0, // a key that gives a character: TerminalKey.code
    keyUp,
    keyDown,
    keyRight,
    keyLeft,
    keyHome,
    keyEnd,
    keyInsert,
    keyDelete,
    keyPageUp,
    keyPageDown,
    keyBackTab,
    keyF1,
    keyOther = keyF1 + 63 // a key sequence that names no key we know, or one cut short
};

struct TerminalKey {
    int name;  // keyCharacter, or which key without a character
    long code; // for a character: its code point; '?' for bytes that are no UTF-8 character
    int alt;   // 1 when the key came with Alt (an ESC in front of it)
};

// The byte strings one terminal sends for its keys without a character, as its description
// gives them. Each begins with ESC.
enum { keyStringMax = 15, keyTableMax = 96 };
struct KeyString {
    unsigned char bytes[keyStringMax];
    unsigned char length;
    unsigned char name;
};
struct KeyTable {
    KeyString strings[keyTableMax];
    int count;
};

// Adds one key string to the table. A string that does not begin with ESC, has fewer than two
// bytes or more than keyStringMax, or does not fit, is left out: returns 0 then, 1 when added.
int AddKeyString(KeyTable* table, const char* bytes, int name);

// Decodes the key at the start of bytes[0..n). The table (null: none) is matched first, the
// xterm, VT, rxvt and Linux console forms after it. `ended` says that no more bytes follow soon:
// the gap after the last byte has passed, or the input has ended.
// Returns how many bytes the key takes (1..n) and fills *key. Returns 0 when n is 0, or when
// the bytes may be the start of a longer key and !ended: the caller waits for more (at most the
// gap) and calls again. Bytes that follow a key never change how that key was decoded.
size_t DecodeKey(const KeyTable* table, const unsigned char* bytes, size_t n, int ended,
                 TerminalKey* key);

// The character a Windows console reports for the key: its code as a signed 8-bit value when
// below 256, '?' above, and 0 for a key without a character. Alt does not change it.
int ConsoleCharacter(const TerminalKey& key);
