// The rules of the replay: the moves it carries out, where it stops, and
// when a board counts as solved. The proofs that turned solutions solve
// turned boards rest on these rules refusing what Sokoban refuses.
#include "identity/replay.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "geometry/board_as_read.h"

using namespace mirrorix::internal;

namespace {

using mirrorix::internal::PushRule;
using mirrorix::internal::replayMoves;

// The initializer list stores its rows contiguously, which lets a span view them for
// boardGridAsRead.
BoardGrid boardOf(std::initializer_list<std::string_view> rows) {
  return boardGridAsRead(std::span<const std::string_view>(rows.begin(), rows.size()));
}

// Called without a rule, replayMoves lets lower case push. A board counts as solved only if every
// move is played. In "rRRR" the box reaches its goal on the third move, yet the fourth move is
// refused and the board stays unsolved.
TEST(Replay, StopsWhereTheRulesForbid) {
  const auto corridor = {std::string_view("#######"), std::string_view("#@ $ .#"), std::string_view("#######")};
  const auto twoBoxes = {std::string_view("########"), std::string_view("#@$$ ..#"), std::string_view("########")};
  // On this board "rrrR" pushes the box from column 1 to 3 with two lower-case moves. The third
  // move would push it past the last of the four columns, so play stops at index 2.
  const auto open = {std::string_view("@$ ."), std::string_view("    ")};  // no walls: the edge stops
  const struct {
    const char* what;
    std::initializer_list<std::string_view> rows;
    const char* moves;
    bool solved;
    uint64_t moves_, pushes;
    // Index in the move text of the refused move, equal to the moves made. It is empty when every
    // move was played, even with no player and no moves.
    std::optional<uint64_t> stoppedAt;
  } cases[] = {
      {"walks and pushes to the goal", corridor, "rRR", true, 3, 2, std::nullopt},
      {"lower case pushes too", corridor, "rrr", true, 3, 2, std::nullopt},
      {"a box short of its goal", corridor, "rR", false, 2, 1, std::nullopt},
      {"no moves on an unsolved board", corridor, "", false, 0, 0, std::nullopt},
      {"a step into a wall", corridor, "ru", false, 1, 0, 1},
      {"a push against the wall", corridor, "rRRR", false, 3, 2, 3},
      {"a push against another box", twoBoxes, "R", false, 0, 0, 0},
      {"a byte that is no move", corridor, "r2R", false, 1, 0, 1},
      {"a step off the board's edge", open, "l", false, 0, 0, 0},
      {"a push off the board's edge", open, "rrrR", false, 2, 2, 2},
      {"walks back and forth", corridor, "rlrRlrR", true, 7, 2, std::nullopt},
      {"no player", {"#####", "#$ .#", "#####"}, "r", false, 0, 0, 0},
      {"no player and no moves", {"#####", "#$ .#", "#####"}, "", false, 0, 0, std::nullopt},
      {"two players", {"######", "#@$.@#", "######"}, "R", false, 0, 0, 0},
      {"boxes already on their goals", {"####", "#@*#", "####"}, "", true, 0, 0, std::nullopt},
      {"no boxes: solved at the end", {"####", "#@.#", "####"}, "rl", true, 2, 0, std::nullopt},
  };
  for (const auto& c : cases) {
    const auto outcome = replayMoves(boardOf(c.rows), c.moves);
    EXPECT_EQ(outcome.solved, c.solved) << c.what;
    EXPECT_EQ(outcome.moves, c.moves_) << c.what;
    EXPECT_EQ(outcome.pushes, c.pushes) << c.what;
    EXPECT_EQ(outcome.stoppedAt, c.stoppedAt) << c.what;
  }
}

// Under upperCaseOnly "RRR" fails at once, since the first R has no box ahead. anyCase lets that R
// walk and the next two push.
TEST(Replay, UpperCaseOnlyMakesTheCaseSayWhetherAMovePushes) {
  const BoardGrid corridor = boardOf({"#######", "#@ $ .#", "#######"});
  const struct {
    const char* moves;
    bool strictSolves, caseBlindSolves;
  } cases[] = {
      {"rRR", true, true},
      {"rrr", false, true},   // pushes unmarked, as some collections store them
      {"rrR", false, true},
      {"RRR", false, true},   // a push with no box ahead
  };
  for (const auto& c : cases) {
    EXPECT_EQ(replayMoves(corridor, c.moves, PushRule::upperCaseOnly).solved, c.strictSolves) << c.moves;
    EXPECT_EQ(replayMoves(corridor, c.moves, PushRule::anyCase).solved, c.caseBlindSolves) << c.moves;
  }
}

}  // namespace
