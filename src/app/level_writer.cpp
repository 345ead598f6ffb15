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
               int32_t boardPacking, bool useGroups) {
  if (boardPacking == 0) {
    level.writeBoard(out, grid, kPlainRows, 0, 0);
    return;
  }
  c_StringStream drawing;
  level.writeBoard(drawing, grid, kPlainRows, 0, 0);
  std::string packed = drawing.text();
  packText(useGroups, packed, boardPacking > 0 ? '-' : '_', kPackedRowSeparator, false);
  out.write(packed.data(), static_cast<uint32_t>(packed.size()));
  out.newLine(1);
}

}  // namespace

void writeLevel(c_Stream& out, c_SokobanLevel& level, int transformation, const Options& options,
                TransformSolutions transformSolutions) {
  if (transformation == 0) {
    drawBoard(out, level, level.board, options.boardPacking, options.useGroups);
  } else {
    drawBoard(out, level, transformGrid(level.board, transformation), options.boardPacking,
              options.useGroups);
  }
  if (transformSolutions == TransformSolutions::no) return;
  for (auto solution = level.solutions.rbegin(); solution != level.solutions.rend(); ++solution) {
    level.transformSolution(*solution, transformation);
  }
}
