// The grid primitives and the eight symmetries built from them. The
// primitives are the definition; transformGrid gets the same result in one
// pass by mapping every cell of the result straight to its source cell.

#include "geometry/grid_transforms.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "geometry/transformation_number.h"

namespace mirrorix::internal {

namespace {

BoardGrid sameShape(const BoardGrid& grid) {
  BoardGrid result;
  result.width = grid.width;
  result.height = grid.height;
  result.cells.resize(grid.cells.size());
  return result;
}

// A grid of the shape of `grid` whose row `row` is written by
// `fillRow(row, out)`. A grid whose cells do not match its size (no grid of
// its own) comes back unchanged.
template <typename FillRow>
BoardGrid mapRows(const BoardGrid& grid, FillRow fillRow) {
  const size_t width = grid.columnCount();
  const size_t height = grid.rowCount();
  if (grid.cells.size() != width * height) return grid;
  BoardGrid result = sameShape(grid);
  for (size_t row = 0; row < height; ++row) fillRow(row, result.cells.data() + row * width);
  return result;
}

}  // namespace

BoardGrid transposeGrid(const BoardGrid& grid) {
  BoardGrid result = sameShape(grid);
  result.width = grid.height;
  result.height = grid.width;
  const size_t width = grid.columnCount();
  const size_t height = grid.rowCount();
  if (grid.cells.size() != width * height) return grid;  // not a grid of its own size
  uint8_t* out = result.cells.data();
  for (size_t column = 0; column < width; ++column) {
    for (size_t row = 0; row < height; ++row) *out++ = grid.cells[row * width + column];
  }
  return result;
}

BoardGrid reverseRowOrder(const BoardGrid& grid) {
  const size_t width = grid.columnCount();
  const size_t height = grid.rowCount();
  return mapRows(grid, [&](size_t row, uint8_t* out) {
    const uint8_t* source = grid.cells.data() + (height - 1 - row) * width;
    std::copy(source, source + width, out);
  });
}

BoardGrid reverseEachRow(const BoardGrid& grid) {
  const size_t width = grid.columnCount();
  return mapRows(grid, [&](size_t row, uint8_t* out) {
    const uint8_t* source = grid.cells.data() + row * width;
    std::reverse_copy(source, source + width, out);
  });
}

BoardGrid transformGrid(const BoardGrid& grid, int transformation) {
  return transformGrid(grid, symmetryOfNumber(transformation));
}

BoardGrid transformGrid(const BoardGrid& grid, mirrorix::Symmetry symmetry) {
  BoardGrid result;
  transformGridInto(grid, symmetry, result);
  return result;
}

// Result cell (row, column) comes from the cell that the steps, undone in
// reverse order, lead back to: unflip the column, unflip the row, untranspose.
// Along a result row the source index moves by a fixed step.
TurnedGrid::TurnedGrid(const BoardGrid& grid, mirrorix::Symmetry symmetry) {
  transpose_ = transposes(symmetry);
  rowOrderReversed_ = reversesRowOrder(symmetry);
  const bool rowsReversed = reversesEachRow(symmetry);
  cells_ = grid.cells.data();
  sourceWidth_ = grid.columnCount();
  width_ = transpose_ ? grid.rowCount() : grid.columnCount();
  height_ = transpose_ ? grid.columnCount() : grid.rowCount();
  firstColumn_ = rowsReversed && width_ != 0 ? width_ - 1 : 0;
  const ptrdiff_t alongRow = transpose_ ? static_cast<ptrdiff_t>(sourceWidth_) : 1;
  step_ = rowsReversed ? -alongRow : alongRow;
}

void transformGridInto(const BoardGrid& grid, mirrorix::Symmetry symmetry, BoardGrid& result) {
  const size_t sourceWidth = grid.columnCount();
  const size_t sourceHeight = grid.rowCount();
  if (symmetry == mirrorix::Symmetry::identity || grid.cells.size() != sourceWidth * sourceHeight) {
    result = grid;
    return;
  }

  const TurnedGrid turned(grid, symmetry);
  const bool transpose = transposes(symmetry);
  result.width = transpose ? grid.height : grid.width;
  result.height = transpose ? grid.width : grid.height;
  result.cells.resize(grid.cells.size());
  const size_t width = turned.columnCount();
  const size_t height = turned.rowCount();
  if (width == 0 || height == 0) return;

  const ptrdiff_t step = turned.step();
  uint8_t* out = result.cells.data();
  for (size_t row = 0; row < height; ++row) {
    const uint8_t* source = turned.rowStart(row);
    ptrdiff_t at = 0;
    size_t column = 0;
    // Four cells a step: boards are narrow, and the loop's own cost would
    // otherwise be most of the work.
    for (; column + 4 <= width; column += 4, out += 4, at += 4 * step) {
      out[0] = source[at];
      out[1] = source[at + step];
      out[2] = source[at + 2 * step];
      out[3] = source[at + 3 * step];
    }
    for (; column < width; ++column, at += step) *out++ = source[at];
  }
}

}  // namespace mirrorix::internal
