// Text tools for move texts and packed boards: expanding repeat counts and
// groups back into plain moves, packing a text, and splitting a long text
// into indented lines without parting a count from its move.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Appends the expansion of `source` (counts, (groups) and [groups]) to
// `destination`. False when a closing bracket has no opening one; what came
// before it is kept. A group without a count is taken once.
// A text without counts, brackets or dropped characters is appended whole.
bool unpackMoves(std::string_view source, std::string& destination);

// packRuns, then packGroups when `useGroups` is set.
void packText(bool useGroups, std::string& text, char spaceChar, char rowSeparator,
              bool lowerCase);

// Inserts CR LF and `indent` spaces so that the first line holds at most
// `firstLineWidth` characters (the width when negative) and every later line
// at most `width`; a repeat count always moves to the next line with what it
// repeats. When the text starts with a count that does not fit the first
// line, the first line stays empty. A later line that a count fills holds
// the count whole with its move, so the split always ends. A width of 0 or
// less leaves the text as it is.
void splitLines(std::string& text, int32_t width, int32_t indent, int32_t firstLineWidth);
// The same, appending the split lines of `text` to `destination`, for a
// writer that collects its output in one buffer without a copy per text.
void appendSplitLines(std::string_view text, int32_t width, int32_t indent, int32_t firstLineWidth,
                      std::string& destination);
