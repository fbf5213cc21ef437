// The key strings of a terminal type, from its own description in the terminfo database.
#pragma once

#include "terminal/keys.h"

// Empties the table, then fills it with the strings the description of the terminal type
// `term` gives for its cursor, editing and function keys. Returns 1 when a description was
// found; 0, with the table left empty, when term is null or empty or no description is known.
int TerminalLoadKeyTable(const char* term, TerminalKeyTable* table);
