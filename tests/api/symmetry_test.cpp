// The symmetry algebra of the public interface against what the tool does:
// composing two symmetries must turn a board as turning it twice does, and
// a turned solution must still solve the turned board.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "mirrorix/mirrorix.h"
#include "support/corpus.h"

namespace {

using mirrorix::Symmetry;

std::vector<std::string> turned(const std::vector<std::string>& rows, Symmetry symmetry) {
  const std::vector<std::string_view> views(rows.begin(), rows.end());
  return mirrorix::transformBoard(views, symmetry);
}

// A board that no symmetry maps to itself, so that every turn shows.
const std::vector<std::string> kLopsided = {"######", "#@$ .#", "#  ###", "####"};

TEST(Symmetry, ComposeTurnsAsTwoTurnsDo) {
  for (const Symmetry a : mirrorix::kAllSymmetries) {
    for (const Symmetry b : mirrorix::kAllSymmetries) {
      EXPECT_EQ(turned(kLopsided, mirrorix::compose(a, b)), turned(turned(kLopsided, a), b))
          << "a " << optionNumber(a) << ", b " << optionNumber(b);
    }
  }
}

TEST(Symmetry, InverseUndoesAndOptionNumbersRoundTrip) {
  for (const Symmetry s : mirrorix::kAllSymmetries) {
    EXPECT_EQ(mirrorix::compose(s, mirrorix::inverse(s)), Symmetry::identity) << optionNumber(s);
    EXPECT_EQ(turned(turned(kLopsided, s), mirrorix::inverse(s)), turned(kLopsided, Symmetry::identity));
    EXPECT_EQ(mirrorix::symmetryFromOption(optionNumber(s)), s);
    EXPECT_EQ(mirrorix::swapsWidthAndHeight(s), turned(kLopsided, s).size() == 6) << optionNumber(s);
  }
  for (const int bad : {-1, 8, 9, 1000}) {
    EXPECT_THROW(static_cast<void>(mirrorix::symmetryFromOption(bad)), mirrorix::Error) << bad;
  }
}

TEST(Symmetry, NamedTurnsDrawAsTheUsageTextSays) {
  const std::vector<std::string> board = {"#@$", "# .", "###"};
  const struct {
    Symmetry symmetry;
    std::vector<std::string> want;
  } cases[] = {
      {Symmetry::flipTopBottom, {"###", "# .", "#@$"}}, {Symmetry::flipLeftRight, {"$@#", ". #", "###"}},
      {Symmetry::transpose, {"###", "@ #", "$.#"}},     {Symmetry::rotateLeft, {"$.#", "@ #", "###"}},
      {Symmetry::rotateRight, {"###", "# @", "#.$"}},   {Symmetry::antiTranspose, {"#.$", "# @", "###"}},
  };
  for (const auto& c : cases) EXPECT_EQ(turned(board, c.symmetry), c.want) << optionNumber(c.symmetry);
}

// Every level of the corpus read with the range, turned by every symmetry
// with transformBoard, and its solutions turned with transformMoves: each
// must still solve its board.
TEST(Symmetry, TurnedSolutionsSolveTurnedBoardsOfTheCorpus) {
  MIRRORIX_REQUIRE_CORPUS();
  size_t solved = 0;
  for (const char* name : {"microban.txt", "mixed.txt"}) {
    const std::string text = testsupport::readFileBytes(testsupport::corpusDir() / name);
    for (const mirrorix::Level& level : mirrorix::levels(text)) {
      for (const mirrorix::Solution& solution : level.solutions) {
        for (const Symmetry s : mirrorix::kAllSymmetries) {
          const std::vector<std::string> board = mirrorix::transformBoard(level.rows, s);
          const std::vector<std::string_view> rows(board.begin(), board.end());
          const mirrorix::Replay result = mirrorix::replay(rows, mirrorix::transformMoves(solution.moves, s));
          ASSERT_TRUE(result.solved) << name << " line " << level.firstLine << ", -" << optionNumber(s)
                                     << ": stopped at move " << result.stoppedAt.value_or(result.moves);
          ++solved;
        }
      }
    }
  }
  EXPECT_EQ(solved, 8 * (290u + 38u));  // every stored solution of the two files
}

}  // namespace
