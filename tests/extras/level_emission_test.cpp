// writeLevel against the public interface: the board drawn or packed as
// transformBoard and packBoard give it, the stored solutions turned as
// transformMoves turns them.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "extras/level_emission.h"
#include "geometry/sqr_sokoban_level.h"
#include "mirrorix/mirrorix.h"
#include "extras/string_stream.h"

using namespace mirrorix::internal;

namespace {

using mirrorix::BoardPacking;
using mirrorix::Symmetry;

// A board that no symmetry maps to itself, and solutions that touch every
// direction, pushes included.
const std::vector<std::string> kRows = {"######", "#@$ .#", "#  ###", "####"};
const std::vector<std::string> kSolutions = {"rRdlUU", "ddrrLLuu"};

struct Emitted {
  std::string board;
  std::vector<std::string> solutions;
};

Emitted emitted(Symmetry symmetry, BoardPacking packing) {
  c_SqrSokobanLevel level;
  level.setBoard(kRows);
  level.solutions = kSolutions;
  c_StringStream out;
  mirrorix::Options options;
  options.boards = packing;
  writeLevel(out, level, symmetry, options);
  return {out.content(), level.solutions};
}

TEST(WriteLevel, TurnsTheBoardAndItsSolutionsAlike) {
  const std::vector<std::string_view> rows(kRows.begin(), kRows.end());
  for (const Symmetry symmetry : mirrorix::kAllSymmetries) {
    std::vector<std::string> turnedSolutions;
    for (const std::string& moves : kSolutions) turnedSolutions.push_back(mirrorix::transformMoves(moves, symmetry));

    const Emitted drawn = emitted(symmetry, BoardPacking::drawn);
    EXPECT_EQ(drawn.board, mirrorix::packBoard(rows, symmetry, BoardPacking::drawn) + "\r\n")
        << optionNumber(symmetry);
    EXPECT_EQ(drawn.solutions, turnedSolutions) << optionNumber(symmetry);

    const Emitted packed = emitted(symmetry, BoardPacking::packedUnderscore);
    EXPECT_EQ(packed.board, mirrorix::packBoard(rows, symmetry, BoardPacking::packedUnderscore) + "\r\n")
        << optionNumber(symmetry);
  }
}

}  // namespace
