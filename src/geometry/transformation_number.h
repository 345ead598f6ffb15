// The format's transformation numbers, as the level record's numbered
// operations (transformGrid, transformSolution) take them: 0 to 7 name the
// symmetries (the option numbers), and any other number is read by the same
// bits, so that a board and its solutions still turn alike. The tool and the
// public interface pass a mirrorix::Symmetry, which holds no other value.
#pragma once

#include "mirrorix/symmetry.h"

namespace mirrorix::internal {

// Bit 2: transpose first (numbers above 3); bit 0: rows in reverse order;
// bit 1: each row reversed.
constexpr mirrorix::Symmetry symmetryOfNumber(int transformation) {
  return static_cast<mirrorix::Symmetry>((transformation > 3 ? 4 : 0) | (transformation & 3));
}

// The three steps of a symmetry, in the order the grid takes them.
constexpr bool transposes(mirrorix::Symmetry s) { return (static_cast<int>(s) & 4) != 0; }
constexpr bool reversesRowOrder(mirrorix::Symmetry s) { return (static_cast<int>(s) & 1) != 0; }
constexpr bool reversesEachRow(mirrorix::Symmetry s) { return (static_cast<int>(s) & 2) != 0; }

}  // namespace mirrorix::internal
