// Run-length packing of drawn boards and move texts: a run of three or more
// equal characters becomes <count><char>. Used by packText for packed boards
// (rows joined by a separator) and packed solutions.
#pragma once

#include <string>

// Packs runs of `text` in place in one pass. Line feeds become `rowSeparator`
// and spaces `spaceChar`; a value of 0 removes the character. Carriage
// returns are removed; spaces before a line end are dropped; digits and
// brackets are copied as runs of one; `lowerCase` folds A-Z to a-z.
void packRuns(std::string& text, char spaceChar, char rowSeparator, bool lowerCase);
