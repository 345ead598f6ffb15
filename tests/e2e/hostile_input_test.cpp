// What real users and broken files throw at the tool, run through the built
// binary: each case has one clear outcome, and whatever earlier files wrote
// stays written. Big inputs are generated into a temporary folder.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "geometry/sqr_sokoban_level.h"
#include "mirrorix/moves.h"
#include "packing/move_text.h"
#include "support/corpus.h"
#include "support/line_roles.h"
#include "support/process_runner.h"

using namespace mirrorix::internal;

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using testsupport::RunResult;
using testsupport::StdoutTarget;

const std::string kBanner = "Sokoban transformation. v1.05 - Mirrorix level file rewriter\n";
const std::string kLevel = "Title: one\n#####\n#@$.#\n#####\nSolution: RR\n";
const std::string kLevelOut = "Title: one\r\n#####\r\n#@$.#\r\n#####\r\nSolution: RR\r\n";

// The tool's copy of lines that are neither boards nor solutions: split at
// LF, CR LF or a lone CR, tabs expanded to stops of 8, each ended by CR LF.
std::string copiedText(const std::string& bytes) {
  std::string out;
  size_t column = 0;
  for (size_t i = 0; i < bytes.size(); ++i) {
    const char ch = bytes[i];
    if (ch == '\r' || ch == '\n') {
      if (ch == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
      out += "\r\n";
      column = 0;
    } else if (ch == '\t') {
      out.append(8 - column % 8, ' ');
      column += 8 - column % 8;
    } else {
      out += ch;
      ++column;
    }
  }
  if (!bytes.empty() && bytes.back() != '\r' && bytes.back() != '\n') out += "\r\n";
  return out;
}

size_t levelCount(const std::string& bytes) {
  return testsupport::parseText(bytes, c_SokobanLevel::kReadSolutions).levels.size();
}

class HostileInput : public testing::Test {
 protected:
  void SetUp() override {
    const std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
    dir_ = fs::temp_directory_path() / ("mirrorix-hostile-" + std::to_string(getpid()) + "-" + name);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  void write(const std::string& name, const std::string& bytes) const {
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
  }
  std::string read(const std::string& name) const { return testsupport::readFileBytes(dir_ / name); }

  RunResult run(const std::vector<std::string>& args, StdoutTarget target = StdoutTarget::capture) const {
    return testsupport::runMirrorix(args, dir_.string(), target);
  }

  fs::path dir_;
};

TEST_F(HostileInput, DirectoryNamedAsAFileStopsTheRunAfterTheFilesBeforeIt) {
  write("a.txt", kLevel);
  fs::create_directory(dir_ / "levels");
  for (const std::string name : {"levels", "levels/", "."}) {
    const RunResult result = run({"a.txt", name, "a.txt"});
    EXPECT_EQ(result.status, 1) << name;
    EXPECT_EQ(result.out, kLevelOut) << "the file before " << name << " is written whole, the one after not at all";
    EXPECT_EQ(result.err, kBanner + "Fatal Error: can't open file:" + name + "\n");
  }
}

TEST_F(HostileInput, RandomBytesWithNulAndControlZAreCopiedLineByLine) {
  std::mt19937 random(20240601);
  std::string bytes;
  constexpr char kSpecial[] = {'\0', '\x1a', '\t', '\r', '\n', ' ', ':', 'l'};
  for (int i = 0; i < 200000; ++i) {
    const uint32_t roll = random() % 16;
    bytes += roll < 8 ? kSpecial[roll] : static_cast<char>(random() % 256);
  }
  ASSERT_EQ(levelCount(bytes), 0u) << "the seed should give no board";
  write("noise.bin", bytes);
  const RunResult result = run({"-5", "noise.bin"});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out, copiedText(bytes));
}

TEST_F(HostileInput, TenMegabyteLineComesOutWhole) {
  std::string line = "; ";
  while (line.size() < 10 * 1024 * 1024) line += "comment\twith tabs and \x1a and \0 inside. "s;
  write("long.txt", kLevel + line + "\n" + kLevel);
  const RunResult result = run({"long.txt"});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out, kLevelOut + copiedText(line) + kLevelOut);

  // A 10 MB row of walls is a board of one row, packed into one count.
  write("wall.txt", std::string(10 * 1024 * 1024, '#'));
  const RunResult packed = run({"-rle", "wall.txt"});
  EXPECT_EQ(packed.status, 0) << packed.err;
  EXPECT_EQ(packed.out, "10485760#\r\n");
}

// Rows as the tool writes them after "rotate 90 degrees Left" (-5): output
// row i holds input column W - 1 - i, read from top to bottom.
std::string rotatedLeft(const std::vector<std::string>& rows) {
  const size_t width = rows.front().size();
  std::string out;
  for (size_t i = 0; i < width; ++i) {
    for (const std::string& row : rows) out += row[width - 1 - i];
    out += "\r\n";
  }
  return out;
}

std::string joinedRows(const std::vector<std::string>& rows) {
  std::string text;
  for (const std::string& row : rows) text += row + "\n";
  return text;
}

TEST_F(HostileInput, HugeBoardsTurnWhole) {
  constexpr size_t kHuge = 100000;
  // 100,000 rows: walls around a column of boxes and goals.
  std::vector<std::string> tall(kHuge, "#$ .#");
  tall.front() = tall.back() = "#####";
  tall[kHuge / 2] = "#$@.#";
  // 100,000 columns: three rows.
  std::vector<std::string> wide = {std::string(kHuge, '#'), "#" + std::string(kHuge - 2, ' ') + "#",
                                   std::string(kHuge, '#')};
  for (size_t c = 1; c + 1 < kHuge; c += 3) wide[1][c] = "$.*"[c / 3 % 3];
  wide[1][kHuge / 2] = '@';

  const std::string input = "Title: tall\n" + joinedRows(tall) + "\nTitle: wide\n" + joinedRows(wide);
  write("huge.txt", input);
  const RunResult result = run({"-5", "huge.txt"});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_TRUE(result.out == "Title: tall\r\n" + rotatedLeft(tall) + "\r\nTitle: wide\r\n" + rotatedLeft(wide))
      << "the turned boards differ";
}

TEST_F(HostileInput, HundredThousandLevelsInOneFile) {
  constexpr int kLevels = 100000;
  const std::string body = "\n  ####\n###  #\n#@$. #\n######\n\nSolution: dRRllUr\n; end\n\n";
  write("one.txt", body.substr(1));  // without the line end of the title
  const RunResult one = run({"-6", "-SOL", "one.txt"});
  ASSERT_EQ(one.status, 0) << one.err;

  std::string input;
  std::string expected;
  for (int n = 1; n <= kLevels; ++n) {
    input += "Title: " + std::to_string(n) + body;
    expected += "Title: " + std::to_string(n) + "\r\n" + one.out;
  }
  write("many.txt", input);
  const RunResult many = run({"-6", "-SOL", "many.txt"});
  EXPECT_EQ(many.status, 0) << many.err;
  EXPECT_EQ(testsupport::firstDifference(expected, many.out), "");
}

// A word over l, u, r without two equal neighbouring blocks ("square-free",
// from the Thue-Morse sequence): no group ever packs, so the search runs
// pass after pass until its time budget ends it.
std::string squareFreeMoves(size_t length) {
  std::string moves;
  const auto bit = [](size_t i) { return __builtin_popcountll(i) & 1; };
  for (size_t i = 0; moves.size() < length; ++i) moves += "lur"[bit(i + 1) - bit(i) + 1];
  return moves;
}

TEST_F(HostileInput, MillionMoveSolutionsAreGroupedWithinTheBudget) {
  std::mt19937 random(7);
  std::string randomMoves;
  while (randomMoves.size() < 1000000) randomMoves += "lurdLURD"[random() % 8];
  for (const std::string& moves : {squareFreeMoves(1000000), randomMoves}) {
    write("long.txt", "#####\n#@$.#\n#####\nSolution: " + moves + "\n; after\n");
    const RunResult result = run({"-SOL", "-group", "-5", "long.txt"});
    ASSERT_EQ(result.status, 0) << result.err;

    const std::string head = "###\r\n#.#\r\n#$#\r\n#@#\r\n###\r\nSolution: ";
    const std::string tail = "\r\n; after\r\n";
    ASSERT_EQ(result.out.compare(0, head.size(), head), 0);
    ASSERT_EQ(result.out.compare(result.out.size() - tail.size(), tail.size(), tail), 0);
    std::string expected = moves;
    c_SqrSokobanLevel().transformSolution(expected, 5);
    std::string unpacked;
    EXPECT_TRUE(unpackMoves(result.out.substr(head.size(), result.out.size() - head.size() - tail.size()), unpacked));
    EXPECT_TRUE(unpacked == expected) << "the packed solution does not unpack to the turned moves";
  }
}

// Deep groups and counts that multiply to more moves than memory holds read
// as one packed solution (the header's value and two lines that continue
// it); they cannot be unpacked, so they are written as they stand, joined
// and split at the width like any solution, and nothing is expanded.
TEST_F(HostileInput, TenThousandNestedBracketsAreWrittenAsTheyStand) {
  const std::string nested = std::string(10000, '(') + "lurd" + std::string(10000, ')');
  const std::string counted = [] {
    std::string text;
    for (int i = 0; i < 10000; ++i) text += "9(";
    return text + "L" + std::string(10000, ')');
  }();
  const std::string input = kLevel + "Solution: " + nested + "\n" + nested + "\n" + counted + "\n";
  write("brackets.txt", input);
  const std::string joined = nested + nested + counted;
  const struct {
    std::vector<std::string> options;
    std::string solution;
  } cases[] = {
      {{}, joined},
      {{"-SOL", "-group", "-20"}, mirrorix::splitMoves(joined, 20, 20 - 10)},
      {{"-2", "-sol"}, mirrorix::transformMoves(joined, mirrorix::Symmetry::flipLeftRight)},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = c.options;
    args.push_back("brackets.txt");
    const RunResult result = run(args);
    EXPECT_EQ(result.status, 0) << result.err;
    const std::string head = result.out.substr(0, result.out.rfind("Solution: ("));
    EXPECT_EQ(result.out.substr(head.size()), "Solution: " + c.solution + "\r\n") << c.options.size();
  }
}

TEST_F(HostileInput, LoneCarriageReturnsEndLinesLikeLineFeeds) {
  const std::string lf = "; lone CR\n" + kLevel + "\tlast\n";
  std::string cr = lf;
  for (char& ch : cr) ch = ch == '\n' ? '\r' : ch;
  std::string noFinalEnd = cr;
  noFinalEnd.pop_back();
  write("lf.txt", lf);
  write("cr.txt", cr);
  write("no-end.txt", noFinalEnd);
  write("mixed.txt", "a\r\rb\n\rc\r\r\nd\r");

  const RunResult expected = run({"-3", "lf.txt"});
  ASSERT_EQ(expected.status, 0);
  for (const std::string name : {"cr.txt", "no-end.txt"}) {
    const RunResult result = run({"-3", name});
    EXPECT_EQ(result.status, 0) << name;
    EXPECT_EQ(result.out, expected.out) << name;
  }
  EXPECT_EQ(run({"mixed.txt"}).out, "a\r\n\r\nb\r\n\r\nc\r\n\r\nd\r\n");
}

TEST_F(HostileInput, FileNamesAreTakenAsTyped) {
#ifdef _WIN32
  // Windows names are UTF-16 text, so bytes that are not UTF-8 and a name of
  // spaces cannot exist there; its own names are tested in windows_win32_test.cpp.
  GTEST_SKIP() << "file names as raw bytes are POSIX only";
#endif
  write("a.txt", kLevel);
  const std::vector<std::string> names = {"my levels.txt", "-x.txt", "\xc3\xa9t\xe9 \xff\x01.txt", " "};
  for (const std::string& name : names) write(name, kLevel);
  for (std::string name : names) {
    if (name.front() == '-') name = "./" + name;  // a leading - makes an option
    const RunResult result = run({"-2", name, "a.txt"});
    EXPECT_EQ(result.status, 0) << name << ": " << result.err;
    EXPECT_EQ(result.out, run({"-2", "a.txt", "a.txt"}).out) << name;

    const RunResult missing = run({"a.txt", name + ".gone"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.out, kLevelOut);
    EXPECT_EQ(missing.err, kBanner + "Fatal Error: can't open file:" + name + ".gone\n");
  }
  const RunResult dash = run({"a.txt", "-x.txt"});
  EXPECT_EQ(dash.status, 1);
  EXPECT_EQ(dash.err, kBanner + "Fatal Error: invalid parameter: -x.txt\n");
}

// Standard output that cannot be written ends the run with one message,
// whether the first write fails or a later one, small or larger than any buffer.
TEST_F(HostileInput, UnwritableStandardOutputIsOneFatalError) {
  write("a.txt", kLevel);
  write("big.txt", std::string(3 * 1024 * 1024, 'x') + "\n" + kLevel);
  for (const StdoutTarget target : {StdoutTarget::devFull, StdoutTarget::closed}) {
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"a.txt", "a.txt"}, {"big.txt"}, {"-rle", "big.txt", "a.txt"}}) {
      const RunResult result = run(args, target);
      EXPECT_EQ(result.status, 1) << args.front();
      EXPECT_EQ(result.err, kBanner + "Fatal Error: can't write to std out\n") << args.front();
    }
  }
}

TEST_F(HostileInput, InputThatStandardOutputAppendsToIsRefusedAfterEarlierFiles) {
  write("a.txt", kLevel);
  write("b.txt", "; b\n" + kLevel);
  const std::string appendedTo = (dir_ / "a.txt").string();
  const RunResult result = testsupport::runMirrorix({"b.txt", "a.txt", "b.txt"}, dir_.string(),
                                                    StdoutTarget::append, appendedTo);
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, kBanner + "Fatal Error: input file is output file:a.txt\n");
  EXPECT_EQ(read("a.txt"), kLevel + "; b\r\n" + kLevelOut) << "b.txt is appended once, a.txt is not read";
}

}  // namespace
