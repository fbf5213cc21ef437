// Keys of a US keyboard: the bytes a terminal sends for each (xterm's, which xterm.js, VTE and
// most others share) and the character a Windows console reports for its press. The terminal
// ports give the console's number for every key whose bytes say which key it was; the rows
// with no bytes, or whose bytes give another number, are what a terminal cannot deliver.
#pragma once

// The virtual-key codes of the keys below, as the Windows headers number them.
enum {
    vkBack = 0x08,
    vkTab = 0x09,
    vkReturn = 0x0D,
    vkShift = 0x10,
    vkControl = 0x11,
    vkMenu = 0x12,
    vkCapital = 0x14,
    vkEscape = 0x1B,
    vkSpace = 0x20,
    vkHome = 0x24,
    vkUp = 0x26,
    vkRight = 0x27,
    vkDelete = 0x2E,
    vkF1 = 0x70,
    vkF5 = 0x74,
    vkOem5 = 0xDC, // \ on a US keyboard
    vkOem6 = 0xDD, // ]
};

enum { withShift = 1, withCtrl = 2, withAlt = 4 };

struct ConsoleKey {
    const char* name;
    const char* bytes; // what the terminal sends; null when it sends nothing
    int console;       // the character the console reports, uChar.AsciiChar as a signed byte
    int vk;            // the key, 0 for one a US keyboard lacks
    int modifiers;
    int fromTerminal; // what the terminal's bytes give, where that differs from the console's
    const char* why;  // why it differs; null when it doesn't
};

const ConsoleKey consoleKeys[] = {
    {"a", "a", 97, 'A', 0, 0, nullptr},
    {"Shift+A", "A", 65, 'A', withShift, 0, nullptr},
    {"Ctrl+A", "\x01", 1, 'A', withCtrl, 0, nullptr},
    {"Ctrl+C", "\x03", 3, 'C', withCtrl, 0, nullptr},
    {"Ctrl+Z", "\x1a", 26, 'Z', withCtrl, 0, nullptr},
    {"Ctrl+\\", "\x1c", 28, vkOem5, withCtrl, 0, nullptr},
    {"Ctrl+]", "\x1d", 29, vkOem6, withCtrl, 0, nullptr},
    {"Alt+Q", "\x1bq", 113, 'Q', withAlt, 0, nullptr},
    {"e acute, on a keyboard that has it", "\xc3\xa9", -23, 0, 0, 0, nullptr},
    {"Space", " ", 32, vkSpace, 0, 0, nullptr},
    {"Enter", "\r", 13, vkReturn, 0, 0, nullptr},
    {"Esc", "\x1b", 27, vkEscape, 0, 0, nullptr},
    {"Tab", "\t", 9, vkTab, 0, 0, nullptr},
    {"Shift+Tab", "\x1b[Z", 9, vkTab, withShift, 0, nullptr},
    {"Backspace", "\x7f", 8, vkBack, 0, 0, nullptr},
    {"Shift+Backspace", "\x7f", 8, vkBack, withShift, 0, nullptr},
    {"Alt+Backspace", "\x1b\x7f", 8, vkBack, withAlt, 0, nullptr},
    {"Ctrl+Backspace", "\x08", 127, vkBack, withCtrl, 8, "the terminal sends Ctrl+H's byte"},
    {"Up", "\x1b[A", 0, vkUp, 0, 0, nullptr},
    {"Ctrl+Right", "\x1b[1;5C", 0, vkRight, withCtrl, 0, nullptr},
    {"Home", "\x1b[H", 0, vkHome, 0, 0, nullptr},
    {"Delete", "\x1b[3~", 0, vkDelete, 0, 0, nullptr},
    {"F1", "\x1bOP", 0, vkF1, 0, 0, nullptr},
    {"F5", "\x1b[15~", 0, vkF5, 0, 0, nullptr},
    {"Shift alone", nullptr, 0, vkShift, withShift, 0, "a terminal sends nothing for it"},
    {"Ctrl alone", nullptr, 0, vkControl, withCtrl, 0, "a terminal sends nothing for it"},
    {"Alt alone", nullptr, 0, vkMenu, withAlt, 0, "a terminal sends nothing for it"},
    {"Caps Lock", nullptr, 0, vkCapital, 0, 0, "a terminal sends nothing for it"},
};
