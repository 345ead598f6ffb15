#include "identity/level_identity.h"

#include <string>

#include "identity/board_text.h"
#include "identity/md5.h"
#include "identity/playable_area.h"

namespace mirrorix::internal {

std::optional<GridIdentity> identifyGrid(BoardGrid& grid) {
  const std::optional<size_t> player = onlyPlayerCell(grid);
  if (!player) return std::nullopt;
  const CutRectangle cut = cutToPlayableArea(grid, *player);
  std::string text;
  text.reserve((cut.rows + 1) * (cut.columns + 1));
  writeBoardText(grid, cut, Symmetry::identity, text);
  GridIdentity identity{.exactId = md5Prefix(text), .uniqueId = 0, .orientation = Symmetry::identity};

  fillPlayerRoom(grid, *player);
  bool first = true;
  for (const Symmetry symmetry : kAllSymmetries) {
    writeBoardText(grid, cut, symmetry, text);
    const uint64_t id = md5Prefix(text);
    if (first || id < identity.uniqueId) {
      identity.uniqueId = id;
      identity.orientation = symmetry;
      first = false;
    }
  }
  return identity;
}

}  // namespace mirrorix::internal
