// Run-length packing of drawn boards and move texts: a run of three or more
// equal characters becomes <count><char>. Used by packText for packed boards
// (rows joined by a separator) and packed solutions.
#pragma once

#include <cstdint>
#include <string>

// Whether packing keeps the letters as they are or writes A-Z as a-z.
enum class LetterCase : uint8_t { keep, lower };

// As the replacement of a space or a line feed: the character is left out.
inline constexpr char kRemoved = '\0';

// What packRuns makes of spaces, line feeds and capital letters. A packed
// board uses {.space = '-', .rowSeparator = '|'} (or '_' for space); a
// packed solution removes both.
struct RunStyle {
  char space = kRemoved;         // what a space becomes
  char rowSeparator = kRemoved;  // what a line feed becomes
  LetterCase letterCase = LetterCase::keep;
};

// Packs runs of `text` in place in one pass. Line feeds become
// `style.rowSeparator` and spaces `style.space`; carriage returns are
// removed. A line end ends the run before it even where it is removed: with
// both removed, "lll\r\nlll" packs to 3l3l. A run of `style.space` (spaces,
// or bytes equal to it) before a line end or at the end of the text is
// dropped, as is a row separator that ends the text. Digits and brackets are
// copied as runs of one, so that a count already in the text is never joined
// with a new one.
void packRuns(std::string& text, RunStyle style);
