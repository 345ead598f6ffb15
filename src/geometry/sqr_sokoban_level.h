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
void transformMoveText(std::string& moves, mirrorix::Symmetry symmetry);

}  // namespace mirrorix::internal
