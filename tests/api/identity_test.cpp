// Level identities through the public interface: the worked example, boards
// without one player, and over every level of the corpus (and of a small
// fixture of our own): the eight turns of a level share its Unique-Id, the
// orientations relate any two of them, and the player's square in his room
// changes the Exact-Id alone.
#include "mirrorix/identity.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "mirrorix/board.h"
#include "mirrorix/levels.h"
#include "mirrorix/moves.h"
#include "support/corpus.h"

namespace {

using mirrorix::Symmetry;

std::vector<std::string_view> viewsOf(const std::vector<std::string>& rows) { return {rows.begin(), rows.end()}; }

std::optional<mirrorix::LevelIdentity> identifyRows(const std::vector<std::string>& rows) {
  return mirrorix::identify(viewsOf(rows));
}

// The level files the corpus tests read: our fixture, then the corpus when it is there.
std::vector<std::filesystem::path> levelFiles() {
  std::vector<std::filesystem::path> files = {std::filesystem::path(MIRRORIX_TEST_DATA) / "identity" / "fixtures" /
                                              "four_levels.txt"};
  for (const auto& file : testsupport::corpusFiles()) files.push_back(file);
  return files;
}

TEST(Identity, WorkedExample) {
  const std::vector<std::string> board = {"###########", "##### *. ##", "####  @# ##", "#  $.$#####",
                                          "#   #  $ .#", "##### $  .#", "###########"};
  const auto id = identifyRows(board);
  ASSERT_TRUE(id);
  EXPECT_EQ(mirrorix::idDigits(id->exactId), "4C58C6973860C790");
  EXPECT_EQ(mirrorix::idDigits(id->uniqueId), "1674E2D1AC70B61C");
  EXPECT_EQ(id->exactId, 0x4C58C6973860C790U);
  EXPECT_EQ(id->orientation, Symmetry::antiTranspose);
}

TEST(Identity, IdDigitsAreSixteenUpperCaseHexDigits) {
  EXPECT_EQ(mirrorix::idDigits(0), "0000000000000000");
  EXPECT_EQ(mirrorix::idDigits(0xABCDEF0123456789U), "ABCDEF0123456789");
  EXPECT_EQ(mirrorix::idDigits(~uint64_t{0}), "FFFFFFFFFFFFFFFF");
}

TEST(Identity, OnlyBoardsWithOnePlayerHaveOne) {
  const std::vector<std::vector<std::string>> boards = {
      {"#####", "#$ .#", "#####"}, {"######", "#@$.@#", "######"}, {"######", "#+$.@#", "######"}, {}, {"", "   "}};
  for (const auto& board : boards) {
    EXPECT_FALSE(identifyRows(board)) << testing::PrintToString(board);
    EXPECT_TRUE(mirrorix::playableBoard(viewsOf(board)).empty()) << testing::PrintToString(board);
  }
}

// Everything the player cannot reach becomes wall and the board is cut to
// his area plus a frame; alternative letters count as the standard ones.
TEST(Identity, PlayableBoardIsTheAreaInAFrameOfWalls) {
  const std::vector<std::string> board = {"  ######  $", "  #@ $.#", "  ######", "", "   . $ ", "#####"};
  const std::vector<std::string> want = {"######", "#@ $.#", "######"};
  EXPECT_EQ(mirrorix::playableBoard(viewsOf(board)), want);
  const std::vector<std::string> open = {"a b o", " #"};  // no wall around: the edge stops the player
  EXPECT_EQ(mirrorix::playableBoard(viewsOf(open)),
            (std::vector<std::string>{"#######", "#@ $ .#", "# #   #", "#######"}));
  EXPECT_EQ(identifyRows(board)->exactId, identifyRows(want)->exactId);
  EXPECT_EQ(identifyRows({"  HHHHHH", "  H@ b.H", "  HHHHHH"}), identifyRows(want));
}

// Under every turn a corpus level keeps its Unique-Id, and the orientations
// give the turn back: turning the first by compose(orientation(first),
// inverse(orientation(turned))) makes a board with the turned one's
// orientation (the same Unique-Id form), and with its start when the level is
// not symmetric in itself.
TEST(Identity, EveryTurnOfEveryLevelHasItsUniqueIdAndTheOrientationsRelateThem) {
  size_t levelsSeen = 0;
  for (const auto& path : levelFiles()) {
    const std::string text = testsupport::readFileBytes(path);
    for (const mirrorix::Level& level : mirrorix::levels(text)) {
      const auto id = mirrorix::identify(level.rows);
      ASSERT_TRUE(id) << path << " line " << level.firstLine;
      ++levelsSeen;
      for (const Symmetry t : mirrorix::kAllSymmetries) {
        const auto turnedId = identifyRows(mirrorix::transformBoard(level.rows, t));
        ASSERT_TRUE(turnedId);
        ASSERT_EQ(turnedId->uniqueId, id->uniqueId) << path << " line " << level.firstLine << " -" << int(t);
        const Symmetry s = mirrorix::compose(id->orientation, mirrorix::inverse(turnedId->orientation));
        const auto carried = identifyRows(mirrorix::transformBoard(level.rows, s));
        ASSERT_EQ(carried->orientation, turnedId->orientation) << path << " line " << level.firstLine;
        if (s == t) {
          EXPECT_EQ(carried->exactId, turnedId->exactId);
        }
        EXPECT_EQ(carried->exactId == turnedId->exactId, id->orientedStart == turnedId->orientedStart);
      }
    }
  }
  EXPECT_GE(levelsSeen, 4u);
}

// The rows of `rows` with the player moved one square to a free neighbour,
// if he has one.
std::optional<std::vector<std::string>> playerMovedOnce(std::vector<std::string> rows) {
  for (size_t r = 0; r < rows.size(); ++r) {
    const size_t c = rows[r].find_first_of("@+");
    if (c == std::string::npos) continue;
    const std::pair<size_t, size_t> neighbours[] = {{r, c - 1}, {r, c + 1}, {r - 1, c}, {r + 1, c}};
    for (const auto& [nr, nc] : neighbours) {
      if (nr >= rows.size() || nc >= rows[nr].size()) continue;
      char& to = rows[nr][nc];
      if (to != ' ' && to != '.') continue;
      to = to == '.' ? '+' : '@';
      rows[r][c] = rows[r][c] == '+' ? '.' : ' ';
      return rows;
    }
  }
  return std::nullopt;
}

TEST(Identity, MovingThePlayerInHisRoomKeepsTheUniqueIdAndChangesTheExactId) {
  size_t moved = 0;
  for (const auto& path : levelFiles()) {
    const std::string text = testsupport::readFileBytes(path);
    for (const mirrorix::Level& level : mirrorix::levels(text)) {
      const std::vector<std::string> drawn = mirrorix::transformBoard(level.rows, Symmetry::identity);
      const auto other = playerMovedOnce(drawn);
      if (!other) continue;
      const auto before = identifyRows(drawn);
      const auto after = identifyRows(*other);
      ASSERT_TRUE(before && after);
      EXPECT_EQ(after->uniqueId, before->uniqueId) << path << " line " << level.firstLine;
      EXPECT_NE(after->exactId, before->exactId) << path << " line " << level.firstLine;
      ++moved;
    }
  }
  EXPECT_GE(moved, 3u);
}

// A stored solution carried to a turned copy through the orientations solves it.
TEST(Identity, SolutionsCarriedByTheOrientationsSolveTheTurnedCopy) {
  size_t carried = 0;
  for (const auto& path : levelFiles()) {
    const std::string text = testsupport::readFileBytes(path);
    for (const mirrorix::Level& level : mirrorix::levels(text)) {
      if (level.solutions.empty()) continue;
      const auto id = mirrorix::identify(level.rows);
      for (const Symmetry t : mirrorix::kAllSymmetries) {
        const std::vector<std::string> copy = mirrorix::transformBoard(level.rows, t);
        const auto copyId = identifyRows(copy);
        const Symmetry s = mirrorix::compose(id->orientation, mirrorix::inverse(copyId->orientation));
        if (identifyRows(mirrorix::transformBoard(level.rows, s))->exactId != copyId->exactId) continue;
        const auto replay =
            mirrorix::replay(viewsOf(copy), mirrorix::transformMoves(level.solutions.front().moves, s));
        EXPECT_TRUE(replay.solved) << path << " line " << level.firstLine << " -" << int(t);
        ++carried;
      }
    }
  }
  EXPECT_GE(carried, 8u);
}

}  // namespace
