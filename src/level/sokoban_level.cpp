#include "level/sokoban_level.h"

#include <utility>

namespace {

// Empties `value` and gives back its memory at once.
template <typename T>
void release(T& value) {
  T().swap(value);
}

}  // namespace

c_SokobanLevel::c_SokobanLevel() = default;

// Releases the parts in a fixed order: grid, number lists, solutions, the
// solution store, then the header texts.
c_SokobanLevel::~c_SokobanLevel() {
  release(board.cells);
  board.width = 0;
  board.height = 0;
  release(positions);
  release(solutionLines);
  release(solutions);
  fileInfo.freeSolutions();
  release(author);
  release(title);
  release(collection);
}

void c_SokobanLevel::onHeaderKey(const std::string& /*key*/, const std::string& /*value*/) {}

void c_SokobanLevel::reset() {
  boardFirstLine = 0;
  boardLastLine = 0;
  mouseFlag = kMouseUnset;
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

void c_SokobanLevel::setBoardFromRows(const BoardRows& rows) {
  std::vector<std::string> copies;
  copies.reserve(rows.size());
  for (size_t i = 0; i < rows.size(); ++i) copies.emplace_back(rows.row(i));
  setBoard(copies);
}

void c_SokobanLevel::copyFrom(const c_SokobanLevel& other) {
  boardFirstLine = other.boardFirstLine;
  boardLastLine = other.boardLastLine;
  mouseFlag = other.mouseFlag;
  author = other.author;
  title = other.title;
  collection = other.collection;
  board = other.board;
  solutions = other.solutions;
  solutionLines = other.solutionLines;
  positions = other.positions;
}
