#include "identity/playable_area.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace mirrorix::internal {
namespace {

// A scratch bit of the cells, free in the grid's cell codes (the margin has
// the wall bit, so a fill never reaches it).
constexpr uint8_t kReachedBit = 0x01;

// Sets kReachedBit on every cell reached from `start` through cells without
// any bit of `blocking`, and calls `visit` once for each of them.
template <typename Visit>
void floodFill(BoardGrid& grid, size_t start, uint8_t blocking, Visit visit) {
  const size_t width = grid.columnCount();
  const size_t steps[4] = {1, width, static_cast<size_t>(0) - 1, static_cast<size_t>(0) - width};
  std::vector<size_t> pending{start};
  grid.cells[start] = static_cast<uint8_t>(grid.cells[start] | kReachedBit);
  while (!pending.empty()) {
    const size_t cell = pending.back();
    pending.pop_back();
    visit(cell);
    for (const size_t step : steps) {
      uint8_t& next = grid.cells[cell + step];  // unsigned wrap: the step back
      if ((next & (blocking | kReachedBit)) != 0) continue;
      next = static_cast<uint8_t>(next | kReachedBit);
      pending.push_back(cell + step);
    }
  }
}

void clearReachedBits(BoardGrid& grid) {
  for (uint8_t& cell : grid.cells) cell = static_cast<uint8_t>(cell & ~kReachedBit);
}

}  // namespace

std::optional<size_t> onlyPlayerCell(const BoardGrid& grid) {
  std::optional<size_t> player;
  for (size_t cell = 0; cell < grid.cells.size(); ++cell) {
    if ((grid.cells[cell] & kPlayerBit) == 0) continue;
    if (player) return std::nullopt;
    player = cell;
  }
  return player;
}

CutRectangle cutToPlayableArea(BoardGrid& grid, size_t playerCell) {
  floodFill(grid, playerCell, kWallBit, [](size_t) {});
  // One pass walls the cells outside the area and finds its rows and columns.
  const size_t width = grid.columnCount();
  size_t top = SIZE_MAX, bottom = 0, left = SIZE_MAX, right = 0;
  for (size_t row = 0, cell = 0; cell < grid.cells.size(); ++row) {
    for (size_t column = 0; column < width; ++column, ++cell) {
      uint8_t& code = grid.cells[cell];
      // Reached cells are never walls; the margin's code has the bit too.
      if ((code & (kReachedBit | kWallBit)) != kReachedBit) {
        code = kWallBit;
        continue;
      }
      code = static_cast<uint8_t>(code & ~kReachedBit);
      top = std::min(top, row);
      bottom = row;
      left = std::min(left, column);
      right = std::max(right, column);
    }
  }
  return {top - 1, left - 1, bottom - top + 3, right - left + 3};
}

void fillPlayerRoom(BoardGrid& grid, size_t playerCell) {
  floodFill(grid, playerCell, kWallBit | kBoxBit,
            [&grid](size_t cell) { grid.cells[cell] = static_cast<uint8_t>(grid.cells[cell] | kPlayerBit); });
  clearReachedBits(grid);
}

}  // namespace mirrorix::internal
