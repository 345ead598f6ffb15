#include "level/board_drawing.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "level/byte_map.h"
#include "stream/stream.h"

namespace mirrorix::internal {

void markBlankRow(char* row, size_t columns) {
  // Rows of floor alone are rare: look further only when the first cell is one.
  if (columns != 0 && row[0] == ' ' && std::all_of(row, row + columns, [](char ch) { return ch == ' '; })) {
    row[0] = '-';
  }
}

DrawnCells drawnCells(const BoardGrid& grid, GridArea area) {
  if (grid.empty()) return {};
  const size_t inset = area == GridArea::inner ? 2 : 0;
  const size_t origin = inset / 2;
  const size_t gridWidth = grid.columnCount();
  return {.first = grid.cells.data() + origin * gridWidth + origin,
          .columns = gridWidth > inset ? gridWidth - inset : 0,
          .rows = grid.rowCount() > inset ? grid.rowCount() - inset : 0,
          .stride = gridWidth};
}

void drawRow(char* text, const uint8_t* cells, size_t columns, const CellLetters& letters) {
  mapBytes(text, cells, columns, letters.data());
  markBlankRow(text, columns);
}

void drawRow(char* text, const uint8_t* cells, ptrdiff_t step, size_t columns, const CellLetters& letters) {
  size_t column = 0;
  // Four cells a step, as transformGridInto copies them: rows are short,
  // and the loop's own cost would otherwise be most of the work.
  for (; column + 4 <= columns; column += 4, cells += 4 * step) {
    text[column] = letters[cells[0]];
    text[column + 1] = letters[cells[step]];
    text[column + 2] = letters[cells[2 * step]];
    text[column + 3] = letters[cells[3 * step]];
  }
  for (; column < columns; ++column, cells += step) text[column] = letters[*cells];
  markBlankRow(text, columns);
}

void drawBoardRows(c_Stream& out, const BoardGrid& grid, const CellLetters& letters, GridArea area) {
  const DrawnCells drawn = drawnCells(grid, area);
  std::string scratch;  // used only when the stream lends no room
  writeDrawnRows(
      out, drawn.rows, drawn.columns,
      [&drawn, &letters](size_t row, char* text) {
        drawRow(text, drawn.first + row * drawn.stride, drawn.columns, letters);
      },
      scratch);
}

}  // namespace mirrorix::internal
