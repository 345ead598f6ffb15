// setBoard and writeBoard on arbitrary rows: the grid is framed by its
// margin and holds only cell codes; the writer draws it with any options;
// the tool's plain drawing of every symmetry has one full-width row per grid
// row and reads back as the same grid; and each symmetry equals its
// composition of transpose and flips.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "extras/board_writer.h"
#include "fuzz_input.h"
#include "geometry/grid_transforms.h"
#include "geometry/sqr_sokoban_level.h"
#include "extras/string_stream.h"

using namespace mirrorix::internal;

namespace {

constexpr int32_t kLevelNumbers[] = {0, 0, 1, -1, 42, -2147483647 - 1, 2147483647, -7};

std::vector<std::string> splitRows(const std::string& text) {
  std::vector<std::string> rows;
  size_t start = 0;
  for (size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
    rows.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  if (start < text.size()) rows.push_back(text.substr(start));
  return rows;
}

bool isCellCode(uint8_t cell) {
  switch (cell) {
    case kFloorCell: case kWallBit: case kBoxBit: case kBoxBit | kGoalBit: case kGoalBit:
    case kPlayerBit: case kPlayerBit | kGoalBit:
      return true;
    default:
      return false;
  }
}

void checkGrid(const BoardGrid& grid) {
  // Rows of indentation alone may leave no column inside the margin.
  if (grid.width < 2 || grid.height < 2 ||
      grid.cells.size() != static_cast<size_t>(grid.width) * static_cast<size_t>(grid.height)) {
    fuzzFailure("a grid of " + std::to_string(grid.width) + " x " + std::to_string(grid.height));
  }
  for (int32_t row = 0; row < grid.height; ++row) {
    for (int32_t column = 0; column < grid.width; ++column) {
      const bool margin = row == 0 || column == 0 || row == grid.height - 1 || column == grid.width - 1;
      const uint8_t cell = grid.at(row, column);
      if (margin ? cell != kMarginCell : !isCellCode(cell)) {
        fuzzFailure("cell " + std::to_string(row) + "," + std::to_string(column) + " holds " + std::to_string(cell));
      }
    }
  }
}

BoardGrid composed(const BoardGrid& grid, int transformation) {
  BoardGrid result = transformation > 3 ? transposeGrid(grid) : grid;
  if ((transformation & 1) != 0) result = reverseRowOrder(result);
  if ((transformation & 2) != 0) result = reverseEachRow(result);
  return result;
}

bool firstColumnHoldsContent(const BoardGrid& grid) {
  if (grid.width < 3) return false;
  for (int32_t row = 1; row < grid.height - 1; ++row) {
    if (grid.at(row, 1) != kFloorCell) return true;
  }
  return false;
}

// The tool's own drawing: one row per inner grid row, each of the full inner
// width and ended by CR LF. Read back, it is the same grid, unless its first
// column is all floor (setBoard then removes it as indentation).
void checkPlainDrawing(const c_SqrSokobanLevel& level, const BoardGrid& grid) {
  c_StringStream drawing;
  writeBoard(level, drawing, grid, 0, 0, 0);
  std::vector<std::string> rows;
  const std::string& text = drawing.content();
  size_t start = 0;
  for (size_t end = text.find("\r\n"); end != std::string::npos; end = text.find("\r\n", start)) {
    rows.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  if (start != text.size() || rows.size() != static_cast<size_t>(grid.height - 2)) {
    fuzzFailure("the drawing has " + std::to_string(rows.size()) + " rows for a grid of height " +
                std::to_string(grid.height));
  }
  for (const std::string& row : rows) {
    if (row.size() != static_cast<size_t>(grid.width - 2)) fuzzFailure("a drawn row is not of full width");
  }
  if (!firstColumnHoldsContent(grid)) return;
  c_SqrSokobanLevel readBack;
  readBack.setBoard(rows);
  if (!(readBack.board == grid)) fuzzFailure("the drawing does not read back as the same grid");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInput input(data, size);
  const uint32_t options = input.takeByte() | static_cast<uint32_t>(input.takeByte()) << 8;
  const int32_t levelNumber = input.pick(kLevelNumbers);
  const char spaceChar = static_cast<char>(input.takeByte());
  const int transformation = input.takeByte() % 8;

  c_SqrSokobanLevel level;
  level.setBoard(splitRows(input.rest()));

  // Any options, also with a missing grid.
  c_StringStream anyDrawing;
  writeBoard(level, anyDrawing, level.board, options, levelNumber, spaceChar);
  if (level.board.empty()) return 0;

  checkGrid(level.board);
  const BoardGrid turned = transformGrid(level.board, transformation);
  if (!(turned == composed(level.board, transformation))) {
    fuzzFailure("symmetry " + std::to_string(transformation) + " differs from its composition");
  }
  checkGrid(turned);
  checkPlainDrawing(level, turned);
  return 0;
}
