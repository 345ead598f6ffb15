// Builds the board grid of a square-grid level from the rows the parser
// collected: common indentation removed, short rows padded with floor, empty
// rows at top and bottom dropped, and a one-cell margin of kMarginCell around.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <new>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "geometry/board_shape.h"
#include "geometry/sqr_sokoban_level.h"
#include "level/byte_map.h"

namespace mirrorix::internal {

namespace {

void fillRow(uint8_t* cells, size_t width, uint8_t value) { std::fill(cells, cells + width, value); }

// Builds `board` from `count` rows, row `i` given by `rowAt(i)`. The grid's
// cells are reused from the board before, so a level costs no allocation
// once the largest board has been seen.
template <typename RowAt>
void buildBoard(BoardGrid& board, size_t count, RowAt rowAt) {
  const BoardShape shape = measureBoard(count, rowAt);
  if (shape.empty()) return;
  const size_t left = shape.left;
  const size_t first = shape.first;
  const size_t last = shape.last;

  const size_t width = shape.columns + 2;
  const size_t height = last - first + 2;
  // A board of more cells than a vector may hold cannot be held, as a failed
  // allocation says. Where size_t has 32 bits (WebAssembly) this bound is
  // 2^31 - 1 cells: a larger count would wrap around or make assign() throw
  // std::length_error, which the command line would not report as memory.
  std::vector<uint8_t>& cells = board.cells;
  if (height > cells.max_size() / width) throw std::bad_alloc();
  cells.assign(width * height, kFloorCell);

  fillRow(cells.data(), width, kMarginCell);
  fillRow(cells.data() + (height - 1) * width, width, kMarginCell);
  uint8_t* line = cells.data() + width;
  for (size_t i = first; i != last; ++i, line += width) {
    line[0] = kMarginCell;
    line[width - 1] = kMarginCell;
    // Locals, so that the byte stores cannot make the compiler reload them.
    const std::string_view row = rowAt(i);
    const char* text = row.data();
    const size_t length = row.size();
    if (length > left) mapBytes(line + 1, text + left, length - left, kCellCodes.data());
  }

  board.width = static_cast<int32_t>(width);
  board.height = static_cast<int32_t>(height);
}

}  // namespace

void c_SqrSokobanLevel::setBoard(const std::vector<std::string>& rows) {
  buildBoard(board, rows.size(), [&rows](size_t i) { return std::string_view(rows[i]); });
}

void c_SqrSokobanLevel::setBoardFromRows(const BoardRows& rows) {
  buildBoard(board, rows.size(), [&rows](size_t i) { return rows.row(i); });
}

}  // namespace mirrorix::internal
