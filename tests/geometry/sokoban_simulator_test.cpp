// The rules engine that the symmetry proofs rely on must itself refuse what
// the rules refuse; otherwise a broken transform could pass unnoticed.

#include "support/sokoban_simulator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "geometry/sqr_sokoban_level.h"

namespace {

// Reads the rows through c_SqrSokobanLevel::setBoard, so the simulator gets a grid built the same
// way a level's board is, and hands back that level's board.
BoardGrid boardOf(const std::vector<std::string>& rows) {
  c_SqrSokobanLevel level;
  level.setBoard(rows);
  return level.board;
}

// In the corridor the player starts in column 1, the box in 3 and the goal in 5. With "rRR" the
// walk brings the player to 2 and two pushes carry the box to 5. With "rRRR" the fourth move would
// drive the box into the wall at 6, so play stops after 3 moves and the board counts as unsolved,
// though the box sat on its goal.
TEST(SokobanSimulator, PlaysByTheRules) {
  const std::vector<std::string> corridor = {"#######", "#@ $ .#", "#######"};
  const std::vector<std::string> twoBoxes = {"########", "#@$$ ..#", "########"};
  const struct {
    const char* what;
    std::vector<std::string> rows;
    const char* moves;
    bool legal, solved;
    // Moves carried out before play stopped; the refused move is not counted, so "r2R" stops at 1.
    size_t movesMade;
  } cases[] = {
      {"walks and pushes to the goal", corridor, "rRR", true, true, 3},
      {"a box short of its goal", corridor, "rR", true, false, 2},
      {"no moves on an unsolved board", corridor, "", true, false, 0},
      {"a walk into a box", corridor, "rr", false, false, 1},
      {"a push without a box", corridor, "R", false, false, 0},
      {"a walk into a wall", corridor, "u", false, false, 0},
      {"a push against the wall", corridor, "rRRR", false, false, 3},
      {"a push against another box", twoBoxes, "R", false, false, 0},
      {"a character that is no move", corridor, "r2R", false, false, 1},
      {"walks back and forth", corridor, "rlrRlrR", true, true, 7},
      {"no player", {"#####", "#$ .#", "#####"}, "r", false, false, 0},
      {"two players", {"######", "#@$.@#", "######"}, "R", false, false, 0},
      {"boxes already on their goals", {"####", "#@*#", "####"}, "", true, true, 0},
  };
  for (const auto& c : cases) {
    const testsupport::PlayResult result = testsupport::play(boardOf(c.rows), c.moves);
    EXPECT_EQ(result.legal, c.legal) << c.what << ": " << result.reason;
    EXPECT_EQ(result.solved, c.solved) << c.what;
    EXPECT_EQ(result.movesMade, c.movesMade) << c.what;
    // A refusal always explains itself, and a legal run leaves the reason empty.
    EXPECT_EQ(result.reason.empty(), c.legal) << c.what;
  }
}

// Under anyCase a lower-case letter may push, and an upper-case letter with no box ahead just
// walks. So "RrR" walks to column 2 and then pushes the box twice onto its goal.
TEST(SokobanSimulator, CaseBlindSolutionsPushWithEitherCase) {
  const BoardGrid corridor = boardOf({"#######", "#@ $ .#", "#######"});
  const struct {
    const char* moves;
    bool strictSolves, caseBlindSolves;
  } cases[] = {
      {"rRR", true, true},
      {"rrr", false, true},
      {"RrR", false, true},
      {"rrrr", false, false},  // still no push into the wall
  };
  for (const auto& c : cases) {
    EXPECT_EQ(testsupport::play(corridor, c.moves).solved, c.strictSolves) << c.moves;
    EXPECT_EQ(testsupport::play(corridor, c.moves, testsupport::PushRule::anyCase).solved, c.caseBlindSolves)
        << c.moves;
  }
}

}  // namespace
