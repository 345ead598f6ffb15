// Reads every level of a text stream with the level reader the rewrite pass
// uses, keeping a copy of each record. Used by the tests that check boards
// and solutions of whole files.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "geometry/sqr_sokoban_level.h"

namespace mirrorix::internal {
class c_TextStream;
}  // namespace mirrorix::internal

using namespace mirrorix::internal;

namespace testsupport {

using LevelList = std::vector<std::unique_ptr<c_SqrSokobanLevel>>;

// Every record, in file order (the last may have no board). Free of
// GoogleTest, so the fuzz targets can use it too.
LevelList readLevels(c_TextStream& input, int32_t solutionMode = c_SokobanLevel::kReadSolutions);

}  // namespace testsupport
