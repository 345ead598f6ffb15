// The level on a square grid, the only concrete level the tool creates. It
// builds the board grid from parsed rows and maps solutions through the
// symmetries of the square.
#pragma once

#include <string>
#include <vector>

#include "level/sokoban_level.h"
#include "mirrorix/symmetry.h"

namespace mirrorix::internal {

class c_SqrSokobanLevel : public c_SokobanLevel {
 public:
  // Removes the shared indentation, pads short rows with floor, drops empty
  // rows at top and bottom and frames the result with a margin of kMarginCell.
  void setBoard(const std::vector<std::string>& rows) override;
  void setBoardFromRows(const BoardRows& rows) override;
  // Maps every letter of the four letter sets to its direction's image under
  // `transformation`; other bytes (digits, brackets) stay. Bit 7 passes through.
  void transformSolution(std::string& solution, int transformation) const override;
};

// Maps every letter of the four letter sets of `moves` to its direction's
// image under `symmetry`; what transformSolution does for a number.
//
// Two forms turn alike: the plain one looks every byte up in the
// symmetry's byte table, the wide one (SSE2, always present on x86-64)
// turns 16 bytes at once where they are all move letters (lurdLURD, what
// solutions are made of) and looks up the bytes of other blocks.
// transformMoveText is the wide form where the machine has it, the plain
// one elsewhere and in a build with MIRRORIX_PLAIN_SCANS, so that its suite
// tests that one; the tests call both forms directly.
#if defined(__SSE2__)
#define MIRRORIX_WIDE_MOVE_TURNING 1
#endif
void transformMoveText(std::string& moves, mirrorix::Symmetry symmetry);
void transformMoveTextPlain(std::string& moves, mirrorix::Symmetry symmetry);
#if defined(MIRRORIX_WIDE_MOVE_TURNING)
void transformMoveTextWide(std::string& moves, mirrorix::Symmetry symmetry);
#endif

}  // namespace mirrorix::internal
