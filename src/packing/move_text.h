// Text tools for move texts and packed boards: expanding repeat counts and
// groups back into plain moves, packing a text, and splitting a long text
// into indented lines without parting a count from its move.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "mirrorix/options.h"
#include "packing/run_packing.h"

namespace mirrorix::internal {

// Whether `source` is free of counts, brackets and the characters unpacking
// drops, so that it expands to itself; may say false for a few other
// characters too (then unpacking finds out).
[[nodiscard]] bool expandsToItself(std::string_view source);

// The most moves a packed text is unpacked to by the rewrite and the level
// range; a text that holds more (a few bytes such as "999999999L" or nested
// groups can stand for billions) is kept as written.
inline constexpr uint64_t kMaxUnpackedMoves = uint64_t{1} << 24;

// The number of moves unpackMoves makes of `text`, counted without making
// them and capped at kMaxUnpackedMoves + 1; nullopt when a group is left
// open at the end or a closing bracket comes without its opening one (then
// unpacking would lose moves).
[[nodiscard]] std::optional<uint64_t> unpackedSize(std::string_view text);

// At least the number of moves unpackMoves makes of `text`, whatever its
// brackets (moves of groups left open count too), capped at
// kMaxUnpackedMoves + 1.
[[nodiscard]] uint64_t unpackedSizeBound(std::string_view text);

// Whether `text` unpacks whole into at most kMaxUnpackedMoves moves.
[[nodiscard]] bool unpacksWhole(std::string_view text);

// Appends the expansion of `source` (counts, (groups) and [groups]) to
// `destination`. False when a closing bracket has no opening one; what came
// before it is kept. A group without a count is taken once.
// A text without counts, brackets or dropped characters is appended whole.
[[nodiscard]] bool unpackMoves(std::string_view source, std::string& destination);

// Whether packText looks for repeated groups after packing runs: the public
// interface's choice, used as it is.
using mirrorix::Groups;

// How packText packs: the run style of packRuns, and whether groups follow.
// A packed board reads {.groups = Groups::yes, .space = '-', .rowSeparator = '|'}.
struct PackStyle {
  Groups groups = Groups::no;
  char space = kRemoved;         // what a space becomes
  char rowSeparator = kRemoved;  // what a line feed becomes
  LetterCase letterCase = LetterCase::keep;
};

// packRuns with the run style of `style`, then packGroups when `style.groups`
// is Groups::yes.
void packText(std::string& text, const PackStyle& style);

// Where splitLines breaks: the first line holds at most `firstLineWidth`
// characters (`width` when negative), every later line `indent` spaces (none
// when 0 or less) and then at most `width` characters.
struct LineWidths {
  int32_t width;
  int32_t indent;
  int32_t firstLineWidth;
};

// Inserts CR LF and the indent so that every line keeps to `widths`; a repeat
// count always moves to the next line with what it repeats. When the text
// starts with a count that does not fit the first line, the first line stays
// empty. A later line that a count fills holds the count whole with its
// move, so the split always ends. A width of 0 or less leaves the text as it
// is.
void splitLines(std::string& text, const LineWidths& widths);
// The same, appending the split lines of `text` to `destination`, for a
// writer that collects its output in one buffer without a copy per text.
void appendSplitLines(std::string_view text, const LineWidths& widths, std::string& destination);

}  // namespace mirrorix::internal
