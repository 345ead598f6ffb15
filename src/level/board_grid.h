// A board as a rectangle of cell bytes, row after row, framed by a one-cell
// margin. Each cell holds flag bits; the margin cells hold kMarginCell.
// Built by setBoardFromRows (from the parser's rows) or setBoard, turned by
// the geometry operations (into new grids, into a grid that is reused, or
// read in place as turned rows: geometry/grid_transforms.h), and drawn by
// drawBoardRows and drawRow (board_drawing.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace mirrorix::internal {

// Cell values: floor (no bit set), the flag bits, and the margin.
inline constexpr uint8_t kFloorCell = 0x00;
inline constexpr uint8_t kWallBit = 0x10;
inline constexpr uint8_t kBoxBit = 0x20;
inline constexpr uint8_t kPlayerBit = 0x40;
inline constexpr uint8_t kGoalBit = 0x80;
inline constexpr uint8_t kMarginCell = 0x1F;  // the wall bit with the four low bits set

struct BoardGrid {
  int32_t width = 0;   // cells per row, margin included
  int32_t height = 0;  // rows, margin included
  std::vector<uint8_t> cells;  // width * height bytes; empty when there is no board

  bool empty() const { return cells.empty(); }
  // `width` and `height` as sizes; a negative value counts as 0.
  size_t columnCount() const { return width > 0 ? static_cast<size_t>(width) : 0; }
  size_t rowCount() const { return height > 0 ? static_cast<size_t>(height) : 0; }
  uint8_t at(int32_t row, int32_t column) const {
    return cells[static_cast<size_t>(row) * static_cast<size_t>(width) + static_cast<size_t>(column)];
  }
  bool operator==(const BoardGrid&) const = default;
};

}  // namespace mirrorix::internal
