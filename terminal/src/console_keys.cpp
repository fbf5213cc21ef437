#include "terminal/console_keys.h"

int TerminalConsoleCharacter(const TerminalKey& key) {
    if (key.name == terminalKeyBackTab) {
        return '\t';
    }
    if (key.name != terminalKeyCharacter) {
        return 0;
    }
    // Terminals send DEL for Backspace (and Ctrl+H's byte for Ctrl+Backspace, which stays 8:
    // the two keys send the same byte).
    if (key.code == 0x7F) {
        return '\b';
    }
    if (key.code < 0 || key.code > 255) {
        return '?';
    }
    return static_cast<signed char>(static_cast<unsigned char>(key.code));
}
