// Properties of whole rewrites of the real collections: every solution that
// comes out is the stored one transformed and still solves the board as
// written, no line besides boards and solutions is lost or changed, and the
// symmetries compose as they should on real files.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "geometry/grid_transforms.h"
#include "geometry/sqr_sokoban_level.h"
#include "level/text_helpers.h"
#include "packing/move_text.h"
#include "extras/string_stream.h"
#include "support/corpus.h"
#include "support/line_roles.h"
#include "support/process_runner.h"
#include "identity/replay.h"
#include "mirrorix/options.h"
#include "mirrorix/rewrite.h"

using namespace mirrorix::internal;

namespace {

namespace fs = std::filesystem;

// Whether `moves`, pushes marked in upper case, solve `board`.
bool strictlySolves(const BoardGrid& board, const std::string& moves) {
  return mirrorix::internal::replayMoves(board, moves, mirrorix::internal::PushRule::upperCaseOnly).solved;
}

// Whether `moves` solve `board` when a letter of either case may push.
bool solves(const BoardGrid& board, const std::string& moves) {
  return mirrorix::internal::replayMoves(board, moves).solved;
}

constexpr int32_t kPackedMoves = c_SokobanLevel::kReadPackedSolutions;

using testsupport::otherLines;
using testsupport::ParsedFile;
using testsupport::parseText;

std::string run(const std::vector<std::string>& args) {
  const auto result = testsupport::runMirrorix(args);
  EXPECT_EQ(result.status, 0) << result.err;
  return result.out;
}

std::string lowerCase(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Rewrites with `options` and transformation `t`, then checks boards and
// solutions level by level against the input. With `checkLines` the lines
// outside boards and solutions must also come out unchanged.
void checkRewrite(const fs::path& file, int t, const std::vector<std::string>& options, bool lower,
                  bool checkLines) {
  const ParsedFile input = parseText(testsupport::readFileBytes(file), kPackedMoves);
  std::vector<std::string> args = options;
  args.push_back(std::string(1, '-').append(std::to_string(t)));
  args.push_back(file.string());
  const ParsedFile output = parseText(run(args), kPackedMoves);

  ASSERT_EQ(output.levels.size(), input.levels.size()) << file << " -" << t;
  for (size_t i = 0; i < input.levels.size(); ++i) {
    const auto& in = *input.levels[i];
    const auto& out = *output.levels[i];
    ASSERT_EQ(out.board, transformGrid(in.board, t)) << file << " level " << i + 1 << " -" << t;
    ASSERT_EQ(out.solutions.size(), in.solutions.size()) << file << " level " << i + 1;
    for (size_t s = 0; s < in.solutions.size(); ++s) {
      std::string expected = in.solutions[s];
      in.transformSolution(expected, t);
      std::string moves;
      EXPECT_TRUE(unpackMoves(out.solutions[s], moves));
      EXPECT_EQ(moves, lower ? lowerCase(expected) : expected) << file << " level " << i + 1 << " -" << t;
      // Some collections write pushes in lower case; only solutions that the
      // strict simulator accepts on the input board are replayed.
      if (!lower && strictlySolves(in.board, in.solutions[s])) {
        EXPECT_TRUE(strictlySolves(out.board, moves)) << file << " level " << i + 1 << " -" << t;
      }
    }
  }
  if (checkLines) {
    EXPECT_EQ(otherLines(output, kPackedMoves), otherLines(input, kPackedMoves)) << file << " -" << t;
  }
}

TEST(CorpusRewrite, PackedGroupedSolutionsSolveEveryTransformedBoard) {
  for (const auto& file : testsupport::corpusFiles()) {
    for (int t = 0; t < 8; ++t) checkRewrite(file, t, {"-SOL", "-group"}, false, true);
  }
}

TEST(CorpusRewrite, PlainSolutionsKeepEveryOtherLine) {
  for (const auto& file : testsupport::corpusFiles()) {
    for (int t : {0, 5}) checkRewrite(file, t, {}, false, true);
  }
}

TEST(CorpusRewrite, LowerCasedSplitSolutionsUnpackToTheTransformedMoves) {
  for (const auto& file : testsupport::corpusFiles()) {
    for (int t : {2, 6}) checkRewrite(file, t, {"-sol", "-group", "-70"}, true, false);
  }
}

// Writes `bytes` to a temporary file and rewrites it with `option`.
std::string rewriteAgain(const std::string& bytes, const std::string& option) {
  const fs::path path = fs::temp_directory_path() / ("mirrorix-algebra-" + std::to_string(getpid()) + ".txt");
  std::ofstream(path, std::ios::binary) << bytes;
  std::string out = run({option, path.string()});
  fs::remove(path);
  return out;
}

// `text` rewritten in this process under the options of `args`: the bytes
// the command line writes (the rewrite tests hold that), without starting a
// process for each of the hundreds of rewrites below, which under an
// emulator take minutes.
std::string rewriteHere(const std::string& text, const std::vector<std::string>& args) {
  const std::vector<std::string_view> views(args.begin(), args.end());
  return mirrorix::rewrite(text, mirrorix::parseArguments(views));
}

// A file whose solutions the tool packed, turned back by the inverse
// symmetry without a packing option: the packed solutions turn with their
// boards and keep their shape, so the result is the file packed unturned,
// byte for byte, and every solution still solves its board.
TEST(CorpusRewrite, PackedSolutionsTurnBackWithTheirBoards) {
  constexpr int kInverse[8] = {0, 1, 2, 3, 4, 6, 5, 7};
  const std::vector<std::vector<std::string>> packings = {{"-sol"}, {"-SOL"}, {"-group", "-sol"}};
  for (const auto& file : testsupport::corpusFiles()) {
    const std::string bytes = testsupport::readFileBytes(file);
    const ParsedFile input = parseText(bytes, kPackedMoves);
    for (const auto& packing : packings) {
      std::vector<std::string> unturnedArgs = packing;
      unturnedArgs.emplace_back("-0");
      const std::string unturned = rewriteHere(bytes, unturnedArgs);
      for (int t = 0; t < 8; ++t) {
        std::vector<std::string> args = packing;
        args.push_back("-" + std::to_string(t));
        const std::string back = rewriteHere(rewriteHere(bytes, args), {"-" + std::to_string(kInverse[t])});
        ASSERT_EQ(testsupport::firstDifference(unturned, back), "") << file << " " << packing[0] << " -" << t;
        const ParsedFile output = parseText(back, kPackedMoves);
        ASSERT_EQ(output.levels.size(), input.levels.size()) << file;
        for (size_t i = 0; i < input.levels.size(); ++i) {
          const auto& in = *input.levels[i];
          const auto& out = *output.levels[i];
          ASSERT_EQ(out.solutions.size(), in.solutions.size()) << file << " level " << i + 1;
          for (size_t s = 0; s < in.solutions.size(); ++s) {
            std::string moves;
            ASSERT_TRUE(unpackMoves(out.solutions[s], moves));
            // -sol writes pushes in lower case: a letter of either case may push.
            if (strictlySolves(in.board, in.solutions[s])) {
              EXPECT_TRUE(solves(in.board, moves))
                  << file << " level " << i + 1 << " " << packing[0] << " -" << t;
            }
          }
        }
      }
    }
  }
}

TEST(CorpusRewrite, SymmetriesComposeOnRealFiles) {
  for (const auto& file : testsupport::corpusFiles()) {
    const std::string identity = run({"-0", file.string()});
    EXPECT_EQ(rewriteAgain(run({"-6", file.string()}), "-5"), identity) << file << ": -5 after -6";
    for (const char* selfInverse : {"-1", "-2", "-3", "-4", "-7"}) {
      EXPECT_EQ(rewriteAgain(run({selfInverse, file.string()}), selfInverse), identity)
          << file << ": " << selfInverse << " twice";
    }
  }
}

}  // namespace
