// The option state of a run. Options are state, not per-file attributes: each
// option changes the state for every file name that follows it.
#pragma once

#include <cstdint>

struct Options {
  int32_t transformation = 0;  // 0 to 7, or 8 for all eight in turn
  int32_t boardPacking = 0;    // 0 drawn rows; 1 packed with '-' for space; -1 with '_'
  bool useGroups = false;      // bracket groups in packed boards and solutions
  bool packSolutions = false;
  bool lowerSolutions = false;  // only with packSolutions
  int32_t solutionWidth = 0;    // 0: solution lines are not split
};
