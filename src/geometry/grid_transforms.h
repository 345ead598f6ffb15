// The eight symmetries of the square on board grids. Each primitive returns a
// new grid and never changes its source. A transformation number 0 to 7 is
// the fixed composition: transpose (4 to 7) first, then bit 0 (rows in
// reverse order), then bit 1 (each row reversed).
#pragma once

#include "level/board_grid.h"

// Row i of the result is column i of `grid`, read top to bottom.
BoardGrid transposeGrid(const BoardGrid& grid);
// The order of the rows reversed (mirrors top to bottom).
BoardGrid reverseRowOrder(const BoardGrid& grid);
// Each row reversed (mirrors left to right).
BoardGrid reverseEachRow(const BoardGrid& grid);
// The composition for `transformation` 0 to 7; 0 returns an equal copy.
BoardGrid transformGrid(const BoardGrid& grid, int transformation);
// The same into `result`, whose cells are reused (it may not be `grid`).
void transformGridInto(const BoardGrid& grid, int transformation, BoardGrid& result);
