// The identity of a level's board: the Exact-Id (the MD5 of the text of its
// playable area, the player where he stands), the Unique-Id (the smallest
// over the eight symmetries of the same text with the player on every square
// of his room) and the orientation that gives it. Levels with equal
// Unique-Ids are the same up to the symmetries of the square and where the
// player stands in his room. The public identify() is this over rows.
#pragma once

#include <cstdint>
#include <optional>

#include "level/board_grid.h"
#include "mirrorix/symmetry.h"

namespace mirrorix::internal {

struct GridIdentity {
  uint64_t exactId = 0;
  uint64_t uniqueId = 0;
  Symmetry orientation = Symmetry::identity;  // the lowest option number that gives uniqueId
  // The player's square in the cut board turned by `orientation`, row by row
  // from 0: levels of one uniqueId have the same start up to their turn
  // exactly when these are equal.
  uint32_t orientedStart = 0;
};

// The identity of the board of `grid` (margin included), which it uses as
// scratch room. None for a board without exactly one player.
[[nodiscard]] std::optional<GridIdentity> identifyGrid(BoardGrid& grid);

}  // namespace mirrorix::internal
