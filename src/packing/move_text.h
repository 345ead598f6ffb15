// Text tools for move texts and packed boards: expanding repeat counts and
// groups back into plain moves, packing a text, and splitting a long text
// into indented lines without parting a count from its move.
#pragma once

#include <cstdint>
#include <string>

// Appends the expansion of `source` (counts, (groups) and [groups]) to
// `destination`. False when a closing bracket has no opening one; what came
// before it is kept. A group without a count is taken once.
bool unpackMoves(const std::string& source, std::string& destination);

// packRuns, then packGroups when `useGroups` is set.
void packText(bool useGroups, std::string& text, char spaceChar, char rowSeparator,
              bool lowerCase);

// Inserts CR LF and `indent` spaces so that the first line holds at most
// `firstLineWidth` characters (the width when negative) and every later line
// at most `width`; a repeat count always moves to the next line with what it
// repeats. Always terminates, also for widths shorter than a count.
void splitLines(std::string& text, int32_t width, int32_t indent, int32_t firstLineWidth);
