// Board emission: a level's board drawn under one symmetry of the square,
// as rows or run-length packed on one line. The rewrite pass draws each
// board with writeBoardFromRows where it stood in the file and turns each
// solution as it writes it (solution_writer.h); writeLevel, which turns a
// record's stored solutions with its board, is in extras.
#pragma once

#include <string>

#include "level/board_grid.h"
#include "mirrorix/options.h"

namespace mirrorix::internal {

using mirrorix::Options;

class BoardRows;
class c_Stream;
class c_SokobanLevel;

// What a board is drawn in, kept from board to board by a caller that
// writes many, so that a run allocates only for a board larger than any
// before.
struct BoardDrawingRoom {
  BoardGrid grid;   // the transformed board
  std::string row;  // a drawn row, when the stream lends no room or for packing
  std::string packed;
};

// Draws the board of `level` under `symmetry`, with the board packing and
// grouping of `options`.
void writeTransformedBoard(c_Stream& out, const c_SokobanLevel& level, mirrorix::Symmetry symmetry,
                           const Options& options, BoardDrawingRoom& room);

// The same for a record whose grid may not be built (GridBuild::bySink),
// from the board's `rows`: through the record's grid when it is built,
// else straight from the rows where `symmetry` keeps rows (RowBoard),
// else through the grid, built from `rows` first.
void writeBoardFromRows(c_Stream& out, c_SokobanLevel& level, const BoardRows& rows, mirrorix::Symmetry symmetry,
                        const Options& options, BoardDrawingRoom& room);

}  // namespace mirrorix::internal
