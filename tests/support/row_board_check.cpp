/*
 * Draws one board two ways and compares the text: once through a full c_SqrSokobanLevel grid that
 * the tool's own code transforms and draws, once from the stored rows without the grid. Each check
 * returns an empty string when the drawings agree and both drawings otherwise, so a caller can
 * print the result as its failure message. addRowsOf builds the BoardRows these checks take from
 * plain text.
 */
#include "support/row_board_check.h"

#include "geometry/grid_transforms.h"
#include "geometry/row_board.h"
#include "geometry/sqr_sokoban_level.h"
#include "geometry/transformation_number.h"
#include "level/board_alphabet.h"
#include "level/board_drawing.h"
#include "rewrite/level_writer.h"
#include "extras/string_stream.h"

using namespace mirrorix::internal;

namespace testsupport {

std::string rowBoardDifference(const BoardRows& rows, int transformation) {
  c_SqrSokobanLevel level;
  level.setBoardFromRows(rows);
  c_StringStream throughGrid;
  drawBoardRows(throughGrid, transformGrid(level.board, transformation));

  const RowBoard board(rows, symmetryOfNumber(transformation));
  std::string fromRows;
  // Filled with '?' so that a column drawRow does not write shows up in the comparison.
  std::string row(board.columns(), '?');
  for (size_t i = 0; i < board.rowCount(); ++i) {
    board.drawRow(i, row.data());
    // Each row gets CR LF, the line end the grid drawing is compared with.
    fromRows += row + "\r\n";
  }
  if (fromRows == throughGrid.content()) return {};
  return "through the grid:\n" + throughGrid.content() + "straight from the rows:\n" + fromRows;
}

std::string turnedDrawingDifference(const BoardRows& rows, int transformation) {
  c_SqrSokobanLevel level;
  level.setBoardFromRows(rows);
  c_StringStream throughGrid;
  drawBoardRows(throughGrid, transformGrid(level.board, transformation));
  c_StringStream inPlace;
  BoardDrawingRoom room;
  // The same symmetry goes both to the call and to its options.
  writeTransformedBoard(inPlace, level, symmetryOfNumber(transformation), {.symmetry = symmetryOfNumber(transformation)}, room);
  if (inPlace.content() == throughGrid.content()) return {};
  return "through the turned grid:\n" + throughGrid.content() + "read in place:\n" + inPlace.content();
}

void addRowsOf(std::string_view text, BoardRows& rows) {
  size_t start = 0;
  // Runs while start <= size, so a text ending in "\n" adds a last empty row and an empty text
  // adds one empty row.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(start, end - start);
    const size_t content = line.find_last_not_of(kFloorCharacters);
    // Spaces and standard letters alone are drawn as they stand, as the
    // parser marks such rows.
    const bool drawnAsIs = line.find_first_not_of(" #$.*@+") == std::string_view::npos;
    // The row's length ends after its last non-floor character, e.g. 5 when that character is at
    // index 4, and is 0 for a row of floor alone.
    rows.add(line, content == std::string_view::npos ? 0 : content + 1, drawnAsIs);
    start = end + 1;
  }
}

}  // namespace testsupport
