#include "identity/level_identity.h"

#include <string>
#include <utility>

#include "identity/board_text.h"
#include "identity/md5.h"
#include "identity/playable_area.h"

namespace mirrorix::internal {
namespace {

// Where `cell` of the grid lands in the cut board turned by `symmetry`, row by row from 0.
uint32_t turnedSquare(size_t cell, size_t gridWidth, const CutRectangle& cut, Symmetry symmetry) {
  const detail::AxisMap map = detail::axisMap(symmetry);
  size_t row = cell / gridWidth - cut.top;
  size_t column = cell % gridWidth - cut.left;
  size_t rows = cut.rows, columns = cut.columns;
  if (map.swap) {
    std::swap(row, column);
    std::swap(rows, columns);
  }
  if (map.ySign < 0) row = rows - 1 - row;
  if (map.xSign < 0) column = columns - 1 - column;
  return static_cast<uint32_t>(row * columns + column);
}

}  // namespace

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
  identity.orientedStart = turnedSquare(*player, grid.columnCount(), cut, identity.orientation);
  return identity;
}

}  // namespace mirrorix::internal
