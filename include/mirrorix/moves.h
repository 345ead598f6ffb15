// Move texts as plain strings: turning them with a board, and the packed
// forms the command line writes (run-length counts, bracketed groups, lines
// split at a width). Each function returns a new string and leaves its
// argument alone. A symmetry or letter case outside its enumerators (a
// number cast to the type) throws mirrorix::Error; nothing else throws but
// std::bad_alloc. Thread safe.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "mirrorix/export.h"
#include "mirrorix/symmetry.h"

namespace mirrorix {

// The moves that solve a board turned by `symmetry`, if `moves` solve it
// unturned: each move letter (l u r d, L U R D for pushes, and the letter
// sets awsz, ftgv and jikm) becomes the letter of the turned direction;
// counts, brackets and every other byte stay. Same length as `moves`.
[[nodiscard]] MIRRORIX_API std::string transformMoves(std::string_view moves, Symmetry symmetry);

// Whether packing keeps letters as they are (as -SOL) or writes A-Z as a-z (-sol).
enum class LetterCase : uint8_t { keep, lower };

// Run-length packs `moves` as the command line packs a solution: a run of
// three or more equal letters becomes count and letter ("RRRR" -> "4R");
// blanks and line ends are removed; counts already there stay as they are
// (unpack first to repack).
[[nodiscard]] MIRRORIX_API std::string packRuns(std::string_view moves, LetterCase letterCase = LetterCase::keep);

// Expands counts and groups: "3(uL)2r" -> "uLuLuLrr"; "[...]" groups too;
// a group without a count is taken once. A ')' without its '(' ends the
// moves there, as the command line reads such a solution. Throws Error for
// a text that stands for more than 2^24 (16,777,216) moves, such as
// "999999999L" or nested groups, rather than exhausting memory.
[[nodiscard]] MIRRORIX_API std::string unpackMoves(std::string_view packed);

// Packs a sequence that repeats directly after itself as count and bracketed
// group ("uLuLuL" -> "3(uL)"), as -group does after run packing; the search
// gives up after a second, so a very long text may come back less packed.
[[nodiscard]] MIRRORIX_API std::string packGroups(std::string_view packed);

// Splits `moves` into lines of at most `width` characters joined by CR LF,
// each line after the first indented by two spaces, as -NUMBER writes a
// solution; a count stays on the line of the move it repeats. The first line
// holds at most `firstLineWidth` characters (0: `width`). A width of 0 leaves
// the text as it is; widths above kMaxWidth count as kMaxWidth.
[[nodiscard]] MIRRORIX_API std::string splitMoves(std::string_view moves, uint32_t width, uint32_t firstLineWidth = 0);

}  // namespace mirrorix
