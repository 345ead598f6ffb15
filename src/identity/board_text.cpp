#include "identity/board_text.h"

#include "level/board_drawing.h"

namespace mirrorix::internal {

void appendBoardText(const BoardGrid& grid, const CutRectangle& cut, Symmetry symmetry, std::string& text) {
  const detail::AxisMap map = detail::axisMap(symmetry);
  const size_t rows = map.swap ? cut.columns : cut.rows;
  const size_t columns = map.swap ? cut.rows : cut.columns;
  const size_t width = grid.columnCount();
  // Turned cell (r, c) is the cut's cell found by undoing the flips, then
  // the transpose (which the symmetry applies first).
  const auto turnedRow = [&](size_t r) { return map.ySign < 0 ? rows - 1 - r : r; };
  const auto turnedColumn = [&](size_t c) { return map.xSign < 0 ? columns - 1 - c : c; };
  const size_t start = text.size();
  text.resize(start + rows * (columns + 1));
  char* out = text.data() + start;
  for (size_t r = 0; r < rows; ++r) {
    const size_t y = turnedRow(r);
    for (size_t c = 0; c < columns; ++c) {
      const size_t x = turnedColumn(c);
      const size_t sourceRow = map.swap ? x : y;
      const size_t sourceColumn = map.swap ? y : x;
      *out++ = kStandardLetters[grid.cells[(cut.top + sourceRow) * width + cut.left + sourceColumn]];
    }
    *out++ = '\n';
  }
}

}  // namespace mirrorix::internal
