#include "support/level_reader.h"

#include <string>

#include "level/level_reader.h"
#include "stream/text_stream.h"

namespace testsupport {

namespace {

// The reader reuses its record; each level in the list gets its own.
std::unique_ptr<c_SqrSokobanLevel> copyOf(const c_SqrSokobanLevel& level) {
  auto copy = std::make_unique<c_SqrSokobanLevel>();
  copy->boardFirstLine = level.boardFirstLine;
  copy->boardLastLine = level.boardLastLine;
  copy->mouseFlag = level.mouseFlag;
  copy->author = level.author;
  copy->title = level.title;
  copy->collection = level.collection;
  copy->board = level.board;
  copy->solutions = level.solutions;
  copy->solutionLines = level.solutionLines;
  copy->positions = level.positions;
  return copy;
}

}  // namespace

LevelList readLevels(c_TextStream& input, int32_t solutionMode) {
  LevelList levels;
  c_SqrSokobanLevel level;
  c_SqrSokobanLevel fileLevel;
  LevelReader reader(input, level, fileLevel, {.solutionMode = solutionMode});
  while (reader.readLevel()) levels.push_back(copyOf(level));
  return levels;
}

}  // namespace testsupport
