/*
 * Checks that c_SqrSokobanLevel::transformSolution rewrites move text to match transformGrid for
 * each of the eight transformation numbers. Letter tables and byte-by-byte sweeps pin down the
 * rewriting itself: which letters change, which bytes stay, and which numbers undo each other.
 * Replays then tie the text to the boards: single pushes on a built board, a short solution that
 * only the rewritten text solves, and every stored solution of the corpus played on all eight
 * turned boards.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "geometry/grid_transforms.h"
#include "geometry/sqr_sokoban_level.h"
#include "stream/file_stream.h"
#include "support/level_reader.h"
#include "support/corpus.h"
#include "identity/replay.h"

using namespace mirrorix::internal;

namespace {

using mirrorix::internal::PushRule;
using mirrorix::internal::replayMoves;
using mirrorix::internal::ReplayOutcome;

// Plays `moves` with the case of each letter saying whether it pushes.
ReplayOutcome strictReplay(const BoardGrid& board, std::string_view moves) {
  return replayMoves(board, moves, PushRule::upperCaseOnly);
}

// The number that undoes each number. All are their own inverse except 5 and 6, which undo each
// other: under 5 l becomes d, and 6 turns d back into l.
constexpr int kInverse[8] = {0, 1, 2, 3, 4, 6, 5, 7};
// Each set lists left, right, up and down, then the same four as pushes; the tests map between
// sets by a letter's position in its set.
constexpr std::string_view kLetterSets[] = {"lrudLRUD", "aswzASWZ", "fgtvFGTV", "jkimJKIM"};

// transformSolution is const and rewrites the string in place, so a default level is enough to get
// the mapping.
std::string transformed(std::string text, int transformation) {
  const c_SqrSokobanLevel level;
  level.transformSolution(text, transformation);
  return text;
}

std::string allBytes() {
  std::string text;
  for (int byte = 0; byte < 256; ++byte) text += static_cast<char>(byte);
  return text;
}

// Bit 7 is masked off before the lookup, so 0xEC counts as 'l' here, matching the examples where
// such bytes are mapped like their low seven bits.
bool inALetterSet(unsigned char byte) {
  for (std::string_view set : kLetterSets) {
    if (set.find(static_cast<char>(byte & 0x7F)) != std::string_view::npos) return true;
  }
  return false;
}

TEST(TransformSolution, Examples) {
  const struct {
    const char* in;
    int transformation;
    const char* want;
  } cases[] = {
      {"lurdLURD", 5, "dlurDLUR"},
      {"lurdLURD", 0, "lurdLURD"},
      {"3(lu)", 2, "3(ru)"},
      {"aswz", 5, "zwas"},
      {"", 7, ""},
      {"\xEC" "u", 2, "\xF2" "u"},  // 'l' with bit 7 set maps like 'l', bit 7 kept
      {"\xD5", 4, "\xCC"},          // 'U' with bit 7 set
  };
  for (const auto& c : cases) {
    EXPECT_EQ(transformed(c.in, c.transformation), c.want) << c.in << " under " << c.transformation;
  }
}

TEST(TransformSolution, DirectionTableOfEveryNumber) {
  // Images of l, r, u, d; pushes follow their moves.
  const char* const images[8] = {"lrud", "lrdu", "rlud", "rldu", "udlr", "dulr", "udrl", "durl"};
  for (int t = 0; t < 8; ++t) {
    std::string want = images[t];
    for (char ch : std::string(images[t])) want += static_cast<char>(std::toupper(ch));
    EXPECT_EQ(transformed("lrudLRUD", t), want) << "number " << t;
    // Every set follows the same directions and never leaves its set.
    for (std::string_view set : kLetterSets) {
      std::string expected;
      // Finds the wanted letter's place in "lrudLRUD" and takes the letter at that place in `set`;
      // for the set "aswzASWZ" a wanted 'd' becomes 'z'.
      for (char ch : want) expected += set[std::string_view("lrudLRUD").find(ch)];
      EXPECT_EQ(transformed(std::string(set), t), expected) << set << " under " << t;
    }
  }
}

TEST(TransformSolution, OtherBytesKeepPlaceAndValue) {
  const std::string bytes = allBytes();
  for (int t = 0; t < 8; ++t) {
    const std::string got = transformed(bytes, t);
    ASSERT_EQ(got.size(), bytes.size());
    for (size_t i = 0; i < bytes.size(); ++i) {
      const auto byte = static_cast<unsigned char>(bytes[i]);
      const auto image = static_cast<unsigned char>(got[i]);
      if (!inALetterSet(byte)) {
        EXPECT_EQ(image, byte) << "byte " << i << " under " << t;
      } else {
        // For a letter byte only bit 7 is checked here; which letter it becomes is covered by the
        // tables above.
        EXPECT_EQ(image & 0x80, byte & 0x80) << "byte " << i << " under " << t;
      }
    }
  }
}

TEST(TransformSolution, InversePairs) {
  const std::string bytes = allBytes();
  for (int t = 0; t < 8; ++t) {
    EXPECT_EQ(transformed(transformed(bytes, t), kInverse[t]), bytes) << "number " << t;
  }
}

// A board 7 x 7 (margin included) with the player in the middle, a box next
// to it in the direction of `push` and a goal beyond the box.
BoardGrid pushBoard(char push) {
  // The player sits at row 3, column 3. The box goes one step along the push and the goal two
  // steps, both inside the wall margin.
  std::vector<std::string> rows = {"#######", "#     #", "#     #", "#  @  #", "#     #", "#     #", "#######"};
  const int dr = push == 'U' ? -1 : push == 'D' ? 1 : 0;
  const int dc = push == 'L' ? -1 : push == 'R' ? 1 : 0;
  rows[static_cast<size_t>(3 + dr)][static_cast<size_t>(3 + dc)] = '$';
  rows[static_cast<size_t>(3 + 2 * dr)][static_cast<size_t>(3 + 2 * dc)] = '.';
  c_SqrSokobanLevel level;
  level.setBoard(rows);
  return level.board;
}

TEST(TransformSolution, EveryPushFollowsItsBoardUnderEveryNumber) {
  for (char push : std::string("LRUD")) {
    const BoardGrid board = pushBoard(push);
    for (int t = 0; t < 8; ++t) {
      const BoardGrid turned = transformGrid(board, t);
      const std::string move = transformed(std::string(1, push), t);
      EXPECT_TRUE(strictReplay(turned, move).solved) << push << " under " << t << " became " << move;
      for (char other : std::string("LRUD")) {
        if (other == move[0]) continue;
        // The other three pushes find no box ahead, so under the strict rule none of them may
        // solve.
        EXPECT_FALSE(strictReplay(turned, std::string(1, other)).solved) << push << " under " << t;
      }
    }
  }
}

TEST(TransformSolution, UntransformedSolutionFailsOnATurnedBoard) {
  c_SqrSokobanLevel level;
  // Player at (1,1), box at (2,2), goal at (3,4). r walks, D pushes the box down to (3,2), l and d
  // bring the player to (3,1), and two R pushes land the box on its goal.
  level.setBoard({"######", "#@   #", "# $  #", "#   .#", "######"});
  const std::string solution = "rDldRR";
  ASSERT_TRUE(strictReplay(level.board, solution).solved);
  for (int t = 1; t < 8; ++t) {
    const BoardGrid turned = transformGrid(level.board, t);
    // The unturned text must fail on each of the seven turned boards, or the passing replay below
    // would prove nothing.
    EXPECT_FALSE(strictReplay(turned, solution).solved) << "number " << t;
    EXPECT_TRUE(strictReplay(turned, transformed(solution, t)).solved) << "number " << t;
  }
}

// Every level of the file at `path`, read as the rewrite pass reads it.
testsupport::LevelList readLevels(const std::filesystem::path& path) {
  c_FileStream input;
  if (!input.open(path.string().c_str(), c_FileStream::kOpenForReading)) {
    // A file that cannot be opened fails the test but yields no levels, so the corpus sweep goes
    // on with the other files.
    ADD_FAILURE() << "cannot open " << path;
    return {};
  }
  return testsupport::readLevels(input);
}

// The strict rule when the stored solution marks its pushes; solutions
// stored all in lower case are played with lower case allowed to push.
PushRule ruleOf(const BoardGrid& board, const std::string& solution) {
  // One strict replay decides the rule. A solution that fails both ways still gets anyCase and is
  // then reported at number 0.
  return strictReplay(board, solution).solved ? PushRule::upperCaseOnly
                                                   : PushRule::anyCase;
}

TEST(TransformSolution, CorpusSolutionsSolveEveryTransformedBoard) {
  size_t solutionsChecked = 0;
  size_t strictSolutions = 0;
  size_t untransformedRejected = 0;
  size_t failures = 0;
  const auto report = [&failures](const std::filesystem::path& path, const c_SqrSokobanLevel& level, int t,
                                  const ReplayOutcome& result) {
    // Failures past the twentieth are still counted, so the test fails, but they no longer each
    // add a message.
    if (result.solved || ++failures > 20) return;
    ADD_FAILURE() << path.filename() << " board at line " << level.boardFirstLine << ", number " << t << ": "
                  << (result.stoppedAt ? "stopped" : "not solved") << " after " << result.moves << " moves";
  };
  for (const auto& path : testsupport::corpusFiles()) {
    for (const auto& level : readLevels(path)) {
      if (level->board.empty()) continue;
      for (const std::string& solution : level->solutions) {
        const PushRule rule = ruleOf(level->board, solution);
        ++solutionsChecked;
        if (rule == PushRule::upperCaseOnly) ++strictSolutions;
        for (int t = 0; t < 8; ++t) {
          const BoardGrid turned = transformGrid(level->board, t);
          std::string moves = solution;
          level->transformSolution(moves, t);
          report(path, *level, t, replayMoves(turned, moves, rule));
          // Number 0 maps each move letter to itself, so it is left out of the rejection count.
          if (t != 0 && !replayMoves(turned, solution, rule).solved) ++untransformedRejected;
        }
      }
    }
  }
  EXPECT_EQ(failures, 0u);
  EXPECT_GE(solutionsChecked, testsupport::corpusSize().solutions);
  // At least 90 percent strict, kept in integers: with 290 solutions checked, 261 must mark their
  // pushes.
  EXPECT_GE(strictSolutions * 10, solutionsChecked * 9) << "nearly all of them mark their pushes";
  EXPECT_GT(untransformedRejected, 0u) << "the check must be able to fail";
}

}  // namespace
