#include "support/level_reader.h"

#include <string>

#include "stream/text_stream.h"

namespace testsupport {

LevelList readLevels(c_TextStream& input, int32_t solutionMode) {
  LevelList levels;
  c_SqrSokobanLevel fileLevel;
  std::string heldLine;
  uint32_t linesRead = 0;
  while (!input.isEof()) {
    auto level = std::make_unique<c_SqrSokobanLevel>();
    const uint32_t before = linesRead;
    linesRead = level->parse(input, heldLine, linesRead, &fileLevel, &fileLevel, solutionMode, nullptr, false);
    levels.push_back(std::move(level));
    if (linesRead == before) break;  // no progress: never loop
  }
  return levels;
}

}  // namespace testsupport
