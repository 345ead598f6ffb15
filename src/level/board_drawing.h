// The drawing of a board grid as text rows, the form the tool writes: the
// inner cells row by row at the full width of the board, floor as a space,
// CR LF after each row. The level emission draws every board through it;
// writeBoard (extras/board_writer.h, not linked by the tool) builds its
// framed and numbered forms on the same letters and the same blank-row rule.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "level/board_grid.h"
#include "stream/stream.h"

namespace mirrorix::internal {

// Cell value to the character drawn for it.
using CellLetters = std::array<char, 256>;

// The letter of one cell: walls, boxes, goals and the player in the
// standard letters (`alternative`: walls 'H', the player 'a', on a goal
// 'x'), floor as a space.
constexpr char cellLetter(unsigned cell, bool alternative) {
  if ((cell & kWallBit) != 0) return alternative ? 'H' : '#';
  if ((cell & kBoxBit) != 0) return (cell & kGoalBit) != 0 ? '*' : '$';
  if ((cell & kPlayerBit) != 0) {
    if ((cell & kGoalBit) != 0) return alternative ? 'x' : '+';
    return alternative ? 'a' : '@';
  }
  if ((cell & kGoalBit) != 0) return '.';
  return ' ';
}

constexpr CellLetters makeCellLetters(bool alternative) {
  CellLetters letters{};
  for (unsigned cell = 0; cell < letters.size(); ++cell) letters[cell] = cellLetter(cell, alternative);
  return letters;
}

inline constexpr CellLetters kStandardLetters = makeCellLetters(false);

// A drawn row of spaces alone would read back as no board row at all, so
// its first cell is drawn as '-' instead. Changes nothing in any other row.
void markBlankRow(char* row, size_t columns);

// Which cells of the grid are drawn.
enum class GridArea : uint8_t { inner, withMargin };

// The cells of `area` of a grid: `rows` rows of `columns` cells, the first
// row at `first`, each next row `stride` cells further on. No rows for an
// empty grid.
struct DrawnCells {
  const uint8_t* first = nullptr;
  size_t columns = 0;
  size_t rows = 0;
  size_t stride = 0;
};
DrawnCells drawnCells(const BoardGrid& grid, GridArea area);

// Draws the `columns` cells at `cells` into `text` with `letters`, a row of
// floor alone marked (markBlankRow); writes no line end. A caller that
// packs a board draws it row by row with this.
void drawRow(char* text, const uint8_t* cells, size_t columns, const CellLetters& letters);
// The same for cells `step` apart (negative: leftwards), as a turned grid's
// row lies in the grid it is turned from.
void drawRow(char* text, const uint8_t* cells, ptrdiff_t step, size_t columns, const CellLetters& letters);

// Writes `rowCount` rows of `columns` letters, row `i` drawn into the room
// it is given by `drawRow(i, text)`, CR LF after each: straight into the
// stream's output buffer when it lends room (for the whole board at once
// where it can), else through `scratch`. The bytes are the same either way.
template <typename DrawRow>
void writeDrawnRows(c_Stream& out, size_t rowCount, size_t columns, DrawRow drawRow, std::string& scratch) {
  const size_t drawnRow = columns + 2;
  if (rowCount != 0 && rowCount <= SIZE_MAX / drawnRow) {
    if (char* text = out.reserve(rowCount * drawnRow); text != nullptr) {
      for (size_t row = 0; row < rowCount; ++row, text += drawnRow) {
        drawRow(row, text);
        text[columns] = '\r';
        text[columns + 1] = '\n';
      }
      out.commit(rowCount * drawnRow);
      return;
    }
  }
  for (size_t row = 0; row < rowCount; ++row) {
    char* text = out.reserve(drawnRow);
    const bool direct = text != nullptr;
    if (!direct) {
      scratch.resize(drawnRow);
      text = scratch.data();
    }
    drawRow(row, text);
    text[columns] = '\r';
    text[columns + 1] = '\n';
    if (direct) {
      out.commit(drawnRow);
    } else {
      out.write(std::string_view(text, drawnRow));
    }
  }
}

// Draws the rows of `area` of `grid` with `letters`, CR LF after each row,
// straight into the stream's output buffer when it lends room. Draws
// nothing for an empty grid.
void drawBoardRows(c_Stream& out, const BoardGrid& grid, const CellLetters& letters = kStandardLetters,
                   GridArea area = GridArea::inner);

}  // namespace mirrorix::internal
