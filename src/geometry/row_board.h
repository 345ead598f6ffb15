// A board drawn straight from the rows the parser collected, without a grid,
// under a transformation that keeps rows as rows (0 to 3: rows in reverse
// order, each row reversed, or both). It is equivalent to building the grid
// with setBoardFromRows, turning it with transformGrid and drawing it with
// drawBoardRows, row by row, byte for byte; the tests compare the two on
// every corpus board and a fuzz target on random ones. The rewrite pass
// draws boards with it, so that such a board costs one pass over its text.
#pragma once

#include <cstddef>

#include "geometry/board_shape.h"
#include "level/board_rows.h"
#include "mirrorix/symmetry.h"

namespace mirrorix::internal {

class RowBoard {
 public:
  // Whether `symmetry` keeps rows as rows (does not transpose).
  static bool keepsRows(mirrorix::Symmetry symmetry);

  // The board of `rows` under `symmetry`, which must keep rows.
  // `rows` must outlive the RowBoard.
  RowBoard(const BoardRows& rows, mirrorix::Symmetry symmetry);

  // The drawn rows and their width; no rows for a board without content.
  size_t rowCount() const { return shape_.last - shape_.first; }
  size_t columns() const { return shape_.columns; }
  // The cells of the grid setBoardFromRows would build (margin included),
  // for a caller that must fail on a board too large to hold as the grid
  // path does. Throws std::bad_alloc where the count does not fit a size_t.
  size_t gridCellCount() const;
  // Draws row `index` into `text`, columns() bytes in the standard letters,
  // a row of floor alone marked as markBlankRow marks it; no line end.
  void drawRow(size_t index, char* text) const;

 private:
  const BoardRows& rows_;
  BoardShape shape_;
  bool rowOrderReversed_;
  bool eachRowReversed_;
};

}  // namespace mirrorix::internal
