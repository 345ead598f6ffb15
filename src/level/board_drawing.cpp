#include "level/board_drawing.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "level/byte_map.h"
#include "stream/stream.h"

void markBlankRow(char* row, size_t columns) {
  // Rows of floor alone are rare: look further only when the first cell is one.
  if (columns != 0 && row[0] == ' ' && std::all_of(row, row + columns, [](char ch) { return ch == ' '; })) {
    row[0] = '-';
  }
}

void drawBoardRows(c_Stream& out, const BoardGrid& grid, const CellLetters& letters, GridArea area) {
  const size_t inset = area == GridArea::inner ? 2 : 0;
  const size_t origin = inset / 2;
  const size_t gridWidth = grid.columnCount();
  if (grid.empty()) return;
  const size_t columns = gridWidth > inset ? gridWidth - inset : 0;
  const size_t rows = grid.rowCount() > inset ? grid.rowCount() - inset : 0;
  const char* map = letters.data();
  std::string line;  // used only when the stream lends no room
  const uint8_t* cells = grid.cells.data() + origin * gridWidth + origin;
  for (size_t row = 0; row < rows; ++row, cells += gridWidth) {
    char* text = out.reserve(columns + 2);
    const bool direct = text != nullptr;
    if (!direct) {
      line.resize(columns + 2);
      text = line.data();
    }
    mapBytes(text, cells, columns, map);
    markBlankRow(text, columns);
    text[columns] = '\r';
    text[columns + 1] = '\n';
    if (direct) {
      out.commit(columns + 2);
    } else {
      out.write(std::string_view(text, columns + 2));
    }
  }
}
