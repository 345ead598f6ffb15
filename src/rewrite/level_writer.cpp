#include "rewrite/level_writer.h"

#include <cstdint>
#include <new>
#include <string>

#include "geometry/grid_transforms.h"
#include "geometry/row_board.h"
#include "geometry/sqr_sokoban_level.h"
#include "level/board_drawing.h"
#include "level/sokoban_level.h"
#include "packing/group_packing.h"
#include "packing/run_packing.h"
#include "stream/stream.h"

namespace mirrorix::internal {

namespace {

constexpr char kPackedRowSeparator = '|';

char packedFloor(mirrorix::BoardPacking packing) { return packing == mirrorix::BoardPacking::packedDash ? '-' : '_'; }

// The rows of a board packed on one line: what packText makes of the whole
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
  // Packing never makes a text longer. A board whose drawing a string
  // cannot hold is out of memory, as a failed allocation says.
  if (rowCount > room.packed.max_size() / drawnRow) throw std::bad_alloc();
  room.packed.resize(rowCount * drawnRow);
  RunPacker packer({.space = packedFloor(options.boards),
                    .rowSeparator = kPackedRowSeparator,
                    .letterCase = LetterCase::keep},
                   room.packed.data());
  for (size_t row = 0; row < rowCount; ++row) {
    drawRow(row, room.row.data());
    packer.add(room.row.data(), drawnRow);
  }
  room.packed.resize(static_cast<size_t>(packer.finish() - room.packed.data()));
  if (options.groups) packGroups(room.packed);
  out.writeLine(room.packed);
}

template <typename DrawRow>
void writeBoardRows(c_Stream& out, size_t rowCount, size_t columns, DrawRow drawRow, const Options& options,
                    BoardDrawingRoom& room) {
  if (options.boards == mirrorix::BoardPacking::drawn) {
    writeDrawnRows(out, rowCount, columns, drawRow, room.row);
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

// The board drawn as drawBoard draws transformGrid(grid, symmetry),
// reading each turned row where it lies in `grid` instead of building the
// turned grid first.
void drawTurnedBoard(c_Stream& out, const BoardGrid& grid, mirrorix::Symmetry symmetry, const Options& options,
                     BoardDrawingRoom& room) {
  const TurnedGrid turned(grid, symmetry);
  const size_t columns = turned.columnCount() > 2 ? turned.columnCount() - 2 : 0;
  const size_t rows = turned.rowCount() > 2 ? turned.rowCount() - 2 : 0;
  const ptrdiff_t step = turned.step();
  const auto drawTurnedRow = [&turned, step, columns](size_t row, char* text) {
    drawRow(text, turned.rowStart(row + 1) + step, step, columns, kStandardLetters);  // inside the margin
  };
  writeBoardRows(out, rows, columns, drawTurnedRow, options, room);
}

}  // namespace

void writeTransformedBoard(c_Stream& out, const c_SokobanLevel& level, mirrorix::Symmetry symmetry,
                           const Options& options, BoardDrawingRoom& room) {
  const BoardGrid& grid = level.board;
  if (symmetry == mirrorix::Symmetry::identity || grid.empty()) {
    drawBoard(out, grid, options, room);
  } else if (grid.cells.size() == grid.columnCount() * grid.rowCount()) {
    drawTurnedBoard(out, grid, symmetry, options, room);
  } else {
    transformGridInto(grid, symmetry, room.grid);  // no grid of its own size: drawn as it is
    drawBoard(out, room.grid, options, room);
  }
}

void writeBoardFromRows(c_Stream& out, c_SokobanLevel& level, const BoardRows& rows, mirrorix::Symmetry symmetry,
                        const Options& options, BoardDrawingRoom& room) {
  if (level.board.empty() && RowBoard::keepsRows(symmetry)) {
    const RowBoard board(rows, symmetry);
    // Room for the grid all the same, though it stays unbuilt: a board too
    // large to hold is "out of memory" whichever way it is drawn. The room
    // is kept from board to board, so this allocates only for a larger one.
    level.board.cells.reserve(board.gridCellCount());
    const auto drawRowOfRows = [&board](size_t row, char* text) { board.drawRow(row, text); };
    writeBoardRows(out, board.rowCount(), board.columns(), drawRowOfRows, options, room);
    return;
  }
  if (level.board.empty()) level.setBoardFromRows(rows);
  writeTransformedBoard(out, level, symmetry, options, room);
}

}  // namespace mirrorix::internal
