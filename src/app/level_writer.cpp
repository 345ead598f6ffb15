#include "app/level_writer.h"

#include <string>

#include "geometry/grid_transforms.h"
#include "level/board_drawing.h"
#include "level/sokoban_level.h"
#include "packing/move_text.h"
#include "stream/string_stream.h"

namespace {

constexpr char kPackedRowSeparator = '|';

char packedFloor(BoardPacking packing) { return packing == BoardPacking::dashFloor ? '-' : '_'; }

void drawBoard(c_Stream& out, const BoardGrid& grid, const Options& options, BoardDrawingRoom& room) {
  if (options.boardPacking == BoardPacking::none) {
    drawBoardRows(out, grid);
    return;
  }
  room.rows.clear();
  drawBoardRows(room.rows, grid);
  room.rows.swapContent(room.packed);  // each keeps its room for the next board
  packText(room.packed, {.groups = options.useGroups ? Groups::yes : Groups::no,
                         .space = packedFloor(options.boardPacking),
                         .rowSeparator = kPackedRowSeparator,
                         .letterCase = LetterCase::keep});
  out.writeLine(room.packed);
}

}  // namespace

void writeTransformedBoard(c_Stream& out, const c_SokobanLevel& level, int transformation,
                           const Options& options, BoardDrawingRoom& room) {
  if (transformation == 0) {
    drawBoard(out, level.board, options, room);
    return;
  }
  transformGridInto(level.board, transformation, room.grid);
  drawBoard(out, room.grid, options, room);
}

void writeLevel(c_Stream& out, c_SokobanLevel& level, int transformation, const Options& options) {
  BoardDrawingRoom room;
  writeTransformedBoard(out, level, transformation, options, room);
  for (std::string& solution : level.solutions) level.transformSolution(solution, transformation);
}
