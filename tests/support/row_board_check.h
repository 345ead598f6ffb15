// The check that drawing a board straight from its rows (RowBoard) gives
// what the grid path gives: setBoardFromRows, transformGrid, drawBoardRows.
// Free of GoogleTest, so that the corpus test and the fuzz target share it.
#pragma once

#include <string>
#include <string_view>

#include "level/board_rows.h"

using namespace mirrorix::internal;

namespace testsupport {

// Both drawings of `rows` under `transformation` (one that keeps rows) as
// CR LF ended rows; an empty string when they agree, else both of them.
std::string rowBoardDifference(const BoardRows& rows, int transformation);

// The board of `rows` as writeTransformedBoard draws it (each row read
// where it lies in the grid) and as drawBoardRows draws the turned grid;
// an empty string when they agree, else both of them.
std::string turnedDrawingDifference(const BoardRows& rows, int transformation);

// `text` split at line feeds into rows as the parser keeps them: each row
// without the floor at its end, a row of floor alone as a floor row.
void addRowsOf(std::string_view text, BoardRows& rows);

}  // namespace testsupport
