// The option state of a run. Options are state, not per-file attributes: each
// option changes the state for every file name that follows it.
#pragma once

#include <cstdint>

// How boards are written: drawn row by row, or run-length packed on one
// line with floor written as '-' (-rle) or as '_' (-RLE).
enum class BoardPacking : uint8_t { none, dashFloor, underscoreFloor };

struct Options {
  int32_t transformation = 0;  // 0 to 7, or kAllTransformations (transformations.h)
  BoardPacking boardPacking = BoardPacking::none;
  bool useGroups = false;      // bracket groups in packed boards and solutions
  bool packSolutions = false;
  bool lowerSolutions = false;  // only with packSolutions
  int32_t solutionWidth = 0;    // 0: solution lines are not split
};
