/*
 * Empties a level record without freeing its buffers, gives the two parser hooks empty bodies, and
 * bridges the parser's rows to setBoard by copying them.
 */
#include "level/sokoban_level.h"

namespace mirrorix::internal {

void LevelFields::clearKeepingRoom() {
  boardFirstLine = 0;
  boardLastLine = 0;
  mouseFlag = MouseSetting::unset;
  author.clear();
  title.clear();
  collection.clear();
  board.width = 0;
  board.height = 0;
  board.cells.clear();
  solutions.clear();
  solutionLines.clear();
  positions.clear();
}

void c_SokobanLevel::onHeaderKey(const std::string& /*key*/, const std::string& /*value*/) {}

void c_SokobanLevel::onPositions(const std::string& /*value*/) {}

// Copies each row into its own string, reserved up front, because setBoard takes only a vector of
// strings.
void c_SokobanLevel::setBoardFromRows(const BoardRows& rows) {
  std::vector<std::string> copies;
  copies.reserve(rows.size());
  for (size_t i = 0; i < rows.size(); ++i) copies.emplace_back(rows.row(i));
  setBoard(copies);
}

}  // namespace mirrorix::internal
