// The letters of a solution, a move or a push in each of the four
// directions, and the further characters of packed move text. The parser
// recognises solution lines by them, the rewrite pass copies them, and the
// geometry maps them through the symmetries of the square.
#pragma once

#include <array>
#include <string_view>

#include "characters/digits.h"

namespace mirrorix::internal {

// Left, up, right, down as moves, then the same four as pushes. The solution
// transform reads directions from this order.
inline constexpr std::string_view kMoveLetters = "lurdLURD";

// Open and close a repeated group of packed moves, as in 3(uL). Packed move
// text is move letters, repeat counts (kDigits) and these brackets.
inline constexpr std::string_view kGroupBrackets = "()";

// Whether each byte value is a move letter: the parser asks it of every
// character of every line that may be a solution, where a search of
// kMoveLetters per character would cost a library call each.
inline constexpr std::array<bool, 256> kIsMoveLetter = [] {
  std::array<bool, 256> table{};
  for (const char letter : kMoveLetters) table[static_cast<unsigned char>(letter)] = true;
  return table;
}();

constexpr bool isMoveLetter(char ch) { return kIsMoveLetter[static_cast<unsigned char>(ch)]; }

constexpr bool isPackedMoveCharacter(char ch) {
  return isMoveLetter(ch) || isDigit(ch) || kGroupBrackets.find(ch) != std::string_view::npos;
}

// A count must never be read as a move or a bracket, nor the other way round.
static_assert(kMoveLetters.find_first_of(kDigits) == std::string_view::npos &&
              kGroupBrackets.find_first_of(kDigits) == std::string_view::npos &&
              kGroupBrackets.find_first_of(kMoveLetters) == std::string_view::npos);

}  // namespace mirrorix::internal
