// Move texts through the packing and geometry layers, one copy each.
#include "mirrorix/moves.h"

#include <algorithm>
#include <string>

#include "api/checked_values.h"
#include "geometry/sqr_sokoban_level.h"
#include "mirrorix/error.h"
#include "mirrorix/options.h"
#include "packing/group_packing.h"
#include "packing/move_text.h"

namespace mirrorix {

using internal::appendSplitLines;
using internal::kRemoved;
using internal::packText;
using internal::transformMoveText;

// Checks the symmetry before any work, then turns a copy in place, so the caller's text is left
// unchanged.
std::string transformMoves(std::string_view moves, Symmetry symmetry) {
  internal::checkSymmetry(symmetry);
  std::string turned(moves);
  transformMoveText(turned, symmetry);
  return turned;
}

// Run-length packs a copy in the chosen letter case, with groups off and spaces and row separators
// removed.
std::string packRuns(std::string_view moves, LetterCase letterCase) {
  internal::checkLetterCase(letterCase);
  std::string packed(moves);
  packText(packed, {.groups = Groups::no,
                    .space = kRemoved,
                    .rowSeparator = kRemoved,
                    .letterCase = letterCase});
  return packed;
}

// Unless the text is already its own plain moves, a bound on its unpacked size is checked before
// anything is expanded. An oversized text therefore throws instead of allocating the expansion.
std::string unpackMoves(std::string_view packed) {
  // A few bytes ("999999999L", nested groups) can stand for billions of moves.
  if (!internal::expandsToItself(packed) && internal::unpackedSizeBound(packed) > internal::kMaxUnpackedMoves) {
    throw Error("moves unpack to more than " + std::to_string(internal::kMaxUnpackedMoves) + " moves");
  }
  std::string moves;
  static_cast<void>(internal::unpackMoves(packed, moves));  // a stray ')' ends the moves
  return moves;
}

std::string packGroups(std::string_view packed) {
  std::string grouped(packed);
  internal::packGroups(grouped);
  return grouped;
}

// Both widths are capped at kMaxWidth before the conversion to a signed width. A first-line width
// of 0 means the first line uses the same width as the others, and the lines are split with an
// indent of 2.
std::string splitMoves(std::string_view moves, uint32_t width, uint32_t firstLineWidth) {
  const auto lineWidth = static_cast<int32_t>(std::min(width, kMaxWidth));
  const int32_t firstWidth = firstLineWidth == 0 ? lineWidth : static_cast<int32_t>(std::min(firstLineWidth, kMaxWidth));
  std::string split;
  appendSplitLines(moves, {.width = lineWidth, .indent = 2, .firstLineWidth = firstWidth}, split);
  return split;
}

}  // namespace mirrorix
