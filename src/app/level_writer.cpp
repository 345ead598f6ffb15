#include "app/level_writer.h"

#include <string>

#include "geometry/grid_transforms.h"
#include "level/sokoban_level.h"
#include "packing/move_text.h"
#include "stream/string_stream.h"

namespace {

constexpr uint32_t kPlainRows = 0;  // the writer's own form: rows, CR LF, no frame
constexpr char kPackedRowSeparator = '|';

void drawBoard(c_Stream& out, const c_SokobanLevel& level, const BoardGrid& grid,
               const Options& options, LevelDrawing& drawing) {
  if (options.boardPacking == 0) {
    level.writeBoard(out, grid, kPlainRows, 0, 0);
    return;
  }
  drawing.rows.clear();
  level.writeBoard(drawing.rows, grid, kPlainRows, 0, 0);
  drawing.rows.swapContent(drawing.packed);  // each keeps its room for the next board
  packText(options.useGroups, drawing.packed, options.boardPacking > 0 ? '-' : '_',
           kPackedRowSeparator, false);
  out.writeLine(drawing.packed);
}

}  // namespace

void writeLevel(c_Stream& out, c_SokobanLevel& level, int transformation, const Options& options,
                TransformSolutions transformSolutions) {
  LevelDrawing drawing;
  writeLevel(out, level, transformation, options, transformSolutions, drawing);
}

void writeLevel(c_Stream& out, c_SokobanLevel& level, int transformation, const Options& options,
                TransformSolutions transformSolutions, LevelDrawing& drawing) {
  if (transformation == 0) {
    drawBoard(out, level, level.board, options, drawing);
  } else {
    transformGridInto(level.board, transformation, drawing.grid);
    drawBoard(out, level, drawing.grid, options, drawing);
  }
  if (transformSolutions == TransformSolutions::no) return;
  for (auto solution = level.solutions.rbegin(); solution != level.solutions.rend(); ++solution) {
    level.transformSolution(*solution, transformation);
  }
}
