// The playable area of a board: the squares the player reaches by steps up,
// down, left and right through squares that are not walls (boxes do not stop
// him here). A level's identity sees only this area: every square outside
// it counts as a wall, and the board is cut to the area plus one wall on
// each side. Also the player's room: the squares he reaches without pushing.
#pragma once

#include <cstddef>
#include <optional>

#include "level/board_grid.h"

namespace mirrorix::internal {

// A rectangle of a grid's cells: the cut board, its wall frame included.
struct CutRectangle {
  size_t top = 0;
  size_t left = 0;
  size_t rows = 0;
  size_t columns = 0;
};

// The cell of the one player of `grid`; none when it has no player or more
// than one (or no cells).
[[nodiscard]] std::optional<size_t> onlyPlayerCell(const BoardGrid& grid);

// Makes every cell of `grid` outside the playable area around `playerCell` a
// plain wall and returns the rectangle of the area plus one cell on each
// side; the grid's margin keeps that rectangle inside the grid.
CutRectangle cutToPlayableArea(BoardGrid& grid, size_t playerCell);

// Puts the player on every cell he reaches from `playerCell` without
// pushing a box (through cells with neither wall nor box).
void fillPlayerRoom(BoardGrid& grid, size_t playerCell);

}  // namespace mirrorix::internal
