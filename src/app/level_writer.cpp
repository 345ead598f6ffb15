#include "app/level_writer.h"

#include <cstdint>
#include <string>

#include "geometry/grid_transforms.h"
#include "geometry/row_board.h"
#include "level/board_drawing.h"
#include "level/sokoban_level.h"
#include "packing/group_packing.h"
#include "packing/run_packing.h"
#include "stream/stream.h"

namespace {

constexpr char kPackedRowSeparator = '|';

char packedFloor(BoardPacking packing) { return packing == BoardPacking::dashFloor ? '-' : '_'; }

// Draws `rowCount` rows of `columns` letters, row `i` drawn by
// `drawRow(i, text)`, each followed by CR LF: straight into the stream's
// buffer when it lends room, as drawBoardRows does.
template <typename DrawRow>
void writeRows(c_Stream& out, size_t rowCount, size_t columns, DrawRow drawRow, BoardDrawingRoom& room) {
  const size_t drawnRow = columns + 2;
  // Room for the whole board at once where the stream lends it: one call
  // per board instead of one per row. The bytes are the same either way.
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
    char* text = out.reserve(columns + 2);
    const bool direct = text != nullptr;
    if (!direct) {
      room.row.resize(columns + 2);
      text = room.row.data();
    }
    drawRow(row, text);
    text[columns] = '\r';
    text[columns + 1] = '\n';
    if (direct) {
      out.commit(columns + 2);
    } else {
      out.write(std::string_view(text, columns + 2));
    }
  }
}

// The rows as above packed on one line: what packText makes of the whole
// drawn text (runs, then groups with -group), but each row is packed as
// soon as it is drawn, while it is in cache, by the packer that packText's
// run packing is made of.
template <typename DrawRow>
void writePackedRows(c_Stream& out, size_t rowCount, size_t columns, DrawRow drawRow, const Options& options,
                     BoardDrawingRoom& room) {
  const size_t drawnRow = columns + 2;  // with CR LF
  room.row.resize(drawnRow);
  room.row[columns] = '\r';
  room.row[columns + 1] = '\n';
  room.packed.resize(rowCount * drawnRow);  // packing never makes a text longer
  RunPacker packer({.space = packedFloor(options.boardPacking),
                    .rowSeparator = kPackedRowSeparator,
                    .letterCase = LetterCase::keep},
                   room.packed.data());
  for (size_t row = 0; row < rowCount; ++row) {
    drawRow(row, room.row.data());
    packer.add(room.row.data(), drawnRow);
  }
  room.packed.resize(static_cast<size_t>(packer.finish() - room.packed.data()));
  if (options.useGroups) packGroups(room.packed);
  out.writeLine(room.packed);
}

template <typename DrawRow>
void writeBoardRows(c_Stream& out, size_t rowCount, size_t columns, DrawRow drawRow, const Options& options,
                    BoardDrawingRoom& room) {
  if (options.boardPacking == BoardPacking::none) {
    writeRows(out, rowCount, columns, drawRow, room);
  } else {
    writePackedRows(out, rowCount, columns, drawRow, options, room);
  }
}

void drawBoard(c_Stream& out, const BoardGrid& grid, const Options& options, BoardDrawingRoom& room) {
  const DrawnCells drawn = drawnCells(grid, GridArea::inner);
  const auto drawRowOfGrid = [&drawn](size_t row, char* text) {
    drawRow(text, drawn.first + row * drawn.stride, drawn.columns, kStandardLetters);
  };
  writeBoardRows(out, drawn.rows, drawn.columns, drawRowOfGrid, options, room);
}

// The board drawn as drawBoard draws transformGrid(grid, transformation),
// reading each turned row where it lies in `grid` instead of building the
// turned grid first.
void drawTurnedBoard(c_Stream& out, const BoardGrid& grid, int transformation, const Options& options,
                     BoardDrawingRoom& room) {
  const TurnedGrid turned(grid, transformation);
  const size_t columns = turned.columnCount() > 2 ? turned.columnCount() - 2 : 0;
  const size_t rows = turned.rowCount() > 2 ? turned.rowCount() - 2 : 0;
  const ptrdiff_t step = turned.step();
  const auto drawTurnedRow = [&turned, step, columns](size_t row, char* text) {
    drawRow(text, turned.rowStart(row + 1) + step, step, columns, kStandardLetters);  // inside the margin
  };
  writeBoardRows(out, rows, columns, drawTurnedRow, options, room);
}

}  // namespace

void writeTransformedBoard(c_Stream& out, const c_SokobanLevel& level, int transformation,
                           const Options& options, BoardDrawingRoom& room) {
  const BoardGrid& grid = level.board;
  if (transformation == 0 || grid.empty()) {
    drawBoard(out, grid, options, room);
  } else if (grid.cells.size() == grid.columnCount() * grid.rowCount()) {
    drawTurnedBoard(out, grid, transformation, options, room);
  } else {
    transformGridInto(grid, transformation, room.grid);  // no grid of its own size: drawn as it is
    drawBoard(out, room.grid, options, room);
  }
}

void writeBoardFromRows(c_Stream& out, c_SokobanLevel& level, const BoardRows& rows, int transformation,
                        const Options& options, BoardDrawingRoom& room) {
  if (level.board.empty() && RowBoard::keepsRows(transformation)) {
    const RowBoard board(rows, transformation);
    // Room for the grid all the same, though it stays unbuilt: a board too
    // large to hold is "out of memory" whichever way it is drawn. The room
    // is kept from board to board, so this allocates only for a larger one.
    level.board.cells.reserve(board.gridCellCount());
    const auto drawRowOfRows = [&board](size_t row, char* text) { board.drawRow(row, text); };
    writeBoardRows(out, board.rowCount(), board.columns(), drawRowOfRows, options, room);
    return;
  }
  if (level.board.empty()) level.setBoardFromRows(rows);
  writeTransformedBoard(out, level, transformation, options, room);
}

void writeLevel(c_Stream& out, c_SokobanLevel& level, int transformation, const Options& options) {
  BoardDrawingRoom room;
  writeTransformedBoard(out, level, transformation, options, room);
  for (std::string& solution : level.solutions) level.transformSolution(solution, transformation);
}
