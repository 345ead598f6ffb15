/*
 * Builds a BoardGrid from rows of text by mapping each character to a cell code and appending the
 * cells row after row, so cell (x, y) lands at index y * width + x.
 */
#include "support/grid_picture.h"

#include <cstdint>

namespace testsupport {

namespace {

uint8_t cellFor(char ch) {
  switch (ch) {
    case 'M': return kMarginCell;
    case '#': return kWallBit;
    case '$': return kBoxBit;
    case '*': return kBoxBit | kGoalBit;
    case '.': return kGoalBit;
    case '@': return kPlayerBit;
    case '+': return kPlayerBit | kGoalBit;
    case 'D': return 27;
    case 'F': return 28;
    case '-': return 29;
    case '=': return 30;
    case '%': return 1;
    // Every unlisted character, ' ' included, becomes floor.
    default: return kFloorCell;
  }
}

}  // namespace

BoardGrid gridPicture(const std::vector<std::string>& rows) {
  BoardGrid grid;
  grid.height = static_cast<int32_t>(rows.size());
  // Width comes from the first row alone; every row must have that length, since cells are
  // appended without padding.
  grid.width = rows.empty() ? 0 : static_cast<int32_t>(rows.front().size());
  for (const std::string& row : rows) {
    for (char ch : row) grid.cells.push_back(cellFor(ch));
  }
  return grid;
}

}  // namespace testsupport
