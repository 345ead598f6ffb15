// Level emission: a level's board drawn under one symmetry of the square,
// as rows or run-length packed on one line. writeLevel also turns the
// record's stored solutions alike, in place, so that they still solve the
// board as written; it writes none of them: solutions are written where
// they stand in the file (writeSolution), and the page shows the turned
// texts itself. The rewrite pass turns each solution as it writes it, so it
// draws boards only (writeBoardFromRows).
#pragma once

#include <string>

#include "mirrorix/options.h"

using mirrorix::Options;
#include "level/board_grid.h"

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

// Draws the board of `level` under `transformation` (0 to 7), with the
// board packing and grouping of `options`.
void writeTransformedBoard(c_Stream& out, const c_SokobanLevel& level, mirrorix::Symmetry symmetry,
                           const Options& options, BoardDrawingRoom& room);

// The same for a record whose grid may not be built (GridBuild::bySink),
// from the board's `rows`: through the record's grid when it is built,
// else straight from the rows where `transformation` keeps rows (RowBoard),
// else through the grid, built from `rows` first.
void writeBoardFromRows(c_Stream& out, c_SokobanLevel& level, const BoardRows& rows, mirrorix::Symmetry symmetry,
                        const Options& options, BoardDrawingRoom& room);

// Draws the board as above, then turns every solution of `level` in place
// by `symmetry`; writes no solution.
void writeLevel(c_Stream& out, c_SokobanLevel& level, mirrorix::Symmetry symmetry, const Options& options);
