// The text form of a cut board, the bytes whose MD5 makes a level's
// identity: its rows in the standard letters (# $ . * @ + and space), each
// followed by one LF, under any of the eight symmetries.
#pragma once

#include <string>

#include "identity/playable_area.h"
#include "level/board_grid.h"
#include "mirrorix/symmetry.h"

namespace mirrorix::internal {

// Appends to `text` the rows of the cells of `cut` in `grid`, turned by
// `symmetry` as transformBoard turns a board (rows of columns for the four
// symmetries that swap width and height).
void appendBoardText(const BoardGrid& grid, const CutRectangle& cut, Symmetry symmetry, std::string& text);

}  // namespace mirrorix::internal
