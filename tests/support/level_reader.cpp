/*
 * Collects every record the level reader yields from a stream, copying each into its own object,
 * because the reader refills one record on every call.
 */
#include "support/level_reader.h"

#include <string>

#include "level/level_reader.h"
#include "stream/text_stream.h"

using namespace mirrorix::internal;

namespace testsupport {


LevelList readLevels(c_TextStream& input, int32_t solutionMode) {
  LevelList levels;
  c_SqrSokobanLevel level;
  c_SqrSokobanLevel fileLevel;
  LevelReader reader(input, level, fileLevel, {.solutionMode = solutionMode});
  while (reader.readLevel()) {
    levels.push_back(std::make_unique<c_SqrSokobanLevel>());
    levels.back()->copyFrom(level);  // the reader reuses its record
  }
  return levels;
}

}  // namespace testsupport
