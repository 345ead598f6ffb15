// The symmetry algebra of the public interface against what the tool does:
// composing two symmetries must turn a board as turning it twice does, and
// a turned solution must still solve the turned board.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <sstream>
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

// One row of tests/data/symmetries.tsv, the table the C++, Python and npm
// tests share: a symmetry's option number and name, what l u r d become,
// and compose(number, b) for b = 0..7.
struct SymmetryRow {
  int number = 0;
  std::string name;
  std::string lurd;
  std::vector<int> then;
};

std::vector<SymmetryRow> symmetryTable() {
  std::istringstream text(testsupport::readFileBytes(std::filesystem::path(MIRRORIX_TEST_DATA) / "data" /
                                                     "symmetries.tsv"));
  std::vector<SymmetryRow> rows;
  for (std::string line; std::getline(text, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream cells(line);
    SymmetryRow row;
    cells >> row.number >> row.name >> row.lurd;
    for (int b; cells >> b;) row.then.push_back(b);
    rows.push_back(row);
  }
  return rows;
}

TEST(Symmetry, TurnsLettersAndComposesAsTheSharedTableSays) {
  const std::vector<SymmetryRow> table = symmetryTable();
  ASSERT_EQ(table.size(), 8u);
  for (size_t a = 0; a < table.size(); ++a) {
    const SymmetryRow& row = table[a];
    ASSERT_EQ(row.number, static_cast<int>(a));
    ASSERT_EQ(row.then.size(), 8u) << row.name;
    const Symmetry s = mirrorix::symmetryFromOption(row.number);
    std::string upper = row.lurd;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(mirrorix::transformMoves("lurdLURD", s), row.lurd + upper) << row.name;
    for (int b = 0; b < 8; ++b) {
      EXPECT_EQ(optionNumber(mirrorix::compose(s, mirrorix::symmetryFromOption(b))), row.then[static_cast<size_t>(b)])
          << row.name << ", then " << b;
    }
  }
}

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

// Every level of the fixtures and the corpus read with the range, turned by
// every symmetry with transformBoard, and its solutions turned with
// transformMoves: each must still solve its board. The project's own levels
// are checked here to solve at all (the identity, first of the symmetries).
TEST(Symmetry, TurnedSolutionsSolveTurnedBoardsOfTheCorpus) {
  size_t solved = 0;
  for (const auto& path : testsupport::corpusFiles()) {
    const std::string text = testsupport::readFileBytes(path);
    for (const mirrorix::Level& level : mirrorix::levels(text)) {
      for (const mirrorix::Solution& solution : level.solutions) {
        for (const Symmetry s : mirrorix::kAllSymmetries) {
          const std::vector<std::string> board = mirrorix::transformBoard(level.rows, s);
          const std::vector<std::string_view> rows(board.begin(), board.end());
          const mirrorix::Replay result = mirrorix::replay(rows, mirrorix::transformMoves(solution.moves, s));
          ASSERT_TRUE(result.solved) << path << " line " << level.firstLine << ", -" << optionNumber(s)
                                     << ": stopped at move " << result.stoppedAt.value_or(result.moves);
          ++solved;
        }
      }
    }
  }
  EXPECT_EQ(solved, 8 * testsupport::corpusSize().solutions);  // every stored solution
}

}  // namespace
