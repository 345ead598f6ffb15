#include "identity/level_identity.h"

#include <array>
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
  // Nine texts in one buffer: the board as it stands, then its eight turns
  // with the player on every square of his room. The first five have one
  // length and the last four another, so they are hashed four at a time
  // where they can be.
  const size_t unturnedSize = cut.rows * (cut.columns + 1);
  const size_t swappedSize = cut.columns * (cut.rows + 1);
  std::string texts;
  texts.reserve(5 * unturnedSize + 4 * swappedSize);
  appendBoardText(grid, cut, Symmetry::identity, texts);
  fillPlayerRoom(grid, *player);
  for (const Symmetry symmetry : kAllSymmetries) appendBoardText(grid, cut, symmetry, texts);
  const std::string_view all = texts;
  const auto unturnedText = [&](size_t i) { return all.substr(i * unturnedSize, unturnedSize); };
  const auto swappedText = [&](size_t i) { return all.substr(5 * unturnedSize + i * swappedSize, swappedSize); };
  const std::array<uint64_t, 4> unturned = md5Prefix4({unturnedText(0), unturnedText(1), unturnedText(2), unturnedText(3)});
  const std::array<uint64_t, 4> swapped = md5Prefix4({swappedText(0), swappedText(1), swappedText(2), swappedText(3)});
  const std::array<uint64_t, 8> turns = {unturned[1], unturned[2], unturned[3], md5Prefix(unturnedText(4)),
                                         swapped[0],  swapped[1],  swapped[2],  swapped[3]};

  GridIdentity identity{.exactId = unturned[0], .uniqueId = turns[0], .orientation = Symmetry::identity};
  for (size_t s = 1; s < turns.size(); ++s) {
    if (turns[s] < identity.uniqueId) {
      identity.uniqueId = turns[s];
      identity.orientation = kAllSymmetries[s];
    }
  }
  identity.orientedStart = turnedSquare(*player, grid.columnCount(), cut, identity.orientation);
  return identity;
}

}  // namespace mirrorix::internal
