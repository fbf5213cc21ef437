// Read through ncurses' low-level terminfo functions only: nothing is written to the terminal
// and its mode is left alone.
#include "terminfo_keys.h"

#include <curses.h>
#include <term.h>

#include <cstdio>

// tigetstr gives null for a capability the description lacks and -1 for a name that is no
// string capability.
static void AddCapability(TerminalKeyTable* table, const char* capability, int name) {
    const char* bytes = tigetstr(capability);
    if (bytes && bytes != reinterpret_cast<char*>(-1)) {
        TerminalAddKeyString(table, bytes, name);
    }
}

int TerminalLoadKeyTable(const char* term, TerminalKeyTable* table) {
    table->count = 0;
    if (!term || !*term) {
        return 0;
    }
    TERMINAL* previous = cur_term;
    int error = 0;
    // No descriptor: the description is only read, never used on a terminal.
    if (setupterm(term, -1, &error) != OK) {
        return 0;
    }
    static const struct {
        const char* capability;
        int name;
    } named[] = {
        {"kcuu1", terminalKeyUp},     {"kcud1", terminalKeyDown},   {"kcuf1", terminalKeyRight},
        {"kcub1", terminalKeyLeft},   {"khome", terminalKeyHome},   {"kend", terminalKeyEnd},
        {"kich1", terminalKeyInsert}, {"kdch1", terminalKeyDelete}, {"kpp", terminalKeyPageUp},
        {"knp", terminalKeyPageDown}, {"kcbt", terminalKeyBackTab},
    };
    for (const auto& key : named) {
        AddCapability(table, key.capability, key.name);
    }
    for (int f = 1; f <= 63; ++f) {
        char capability[8];
        std::snprintf(capability, sizeof capability, "kf%d", f);
        AddCapability(table, capability, terminalKeyF1 + f - 1);
    }
    TERMINAL* mine = set_curterm(previous);
    del_curterm(mine);
    return 1;
}
