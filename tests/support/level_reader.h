// Reads every level of a text stream the way the rewrite pass does: one
// fresh record per parse call while the input is not at its end, the held
// line and the count of lines carried from call to call, and a file-level
// record for what stands before a board. Used by the tests that check boards
// and solutions of whole files.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "geometry/sqr_sokoban_level.h"

class c_TextStream;

namespace testsupport {

using LevelList = std::vector<std::unique_ptr<c_SqrSokobanLevel>>;

// Every record, in file order (the last may have no board). Stops should a
// call read nothing. Free of GoogleTest, so the fuzz targets can use it too.
LevelList readLevels(c_TextStream& input, int32_t solutionMode = c_SokobanLevel::kReadSolutions);

}  // namespace testsupport
