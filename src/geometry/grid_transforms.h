// The eight symmetries of the square on board grids. Each primitive returns a
// new grid and never changes its source. A transformation number 0 to 7 is
// the fixed composition: transpose (4 to 7) first, then bit 0 (rows in
// reverse order), then bit 1 (each row reversed).
#pragma once

#include <cstddef>
#include <cstdint>

#include "level/board_grid.h"
#include "mirrorix/symmetry.h"

namespace mirrorix::internal {

// Row i of the result is column i of `grid`, read top to bottom.
BoardGrid transposeGrid(const BoardGrid& grid);
// The order of the rows reversed (mirrors top to bottom).
BoardGrid reverseRowOrder(const BoardGrid& grid);
// Each row reversed (mirrors left to right).
BoardGrid reverseEachRow(const BoardGrid& grid);
// The composition for `transformation` 0 to 7 (other numbers read as
// symmetryOfNumber reads them); 0 returns an equal copy.
BoardGrid transformGrid(const BoardGrid& grid, int transformation);
BoardGrid transformGrid(const BoardGrid& grid, mirrorix::Symmetry symmetry);
// The same into `result`, whose cells are reused (it may not be `grid`).
void transformGridInto(const BoardGrid& grid, mirrorix::Symmetry symmetry, BoardGrid& result);

// The cells of transformGrid(`grid`, `transformation`) read where they lie
// in `grid`: row `row` of the turned grid is columnCount() cells starting
// at rowStart(row), step() cells apart. transformGridInto copies them; the
// board writer draws them without building the turned grid. `grid` must
// outlive the view and hold width * height cells.
class TurnedGrid {
 public:
  TurnedGrid(const BoardGrid& grid, mirrorix::Symmetry symmetry);

  size_t rowCount() const { return height_; }
  size_t columnCount() const { return width_; }
  ptrdiff_t step() const { return step_; }
  const uint8_t* rowStart(size_t row) const {
    const size_t sourceRow = rowOrderReversed_ ? height_ - 1 - row : row;
    return cells_ + (transpose_ ? firstColumn_ * sourceWidth_ + sourceRow : sourceRow * sourceWidth_ + firstColumn_);
  }

 private:
  const uint8_t* cells_;
  size_t sourceWidth_;
  size_t width_;
  size_t height_;
  bool transpose_;
  bool rowOrderReversed_;
  size_t firstColumn_;  // the column of the source row a turned row starts in
  ptrdiff_t step_;
};

}  // namespace mirrorix::internal
