// Nothing is lost in a rewrite: over randomly generated level files (seeded,
// so every failure reproduces) and the real collections, under every kind of
// option, each line that is neither a board row nor a solution or
// continuation line comes out unchanged (tabs expanded, CR LF) in its place,
// and each solution line keeps its prefix up to the ':'.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "mirrorix/options.h"
#include "rewrite/rewrite_file.h"
#include "stream/line_rules.h"
#include "extras/string_stream.h"
#include "support/corpus.h"
#include "support/line_roles.h"
#include "support/process_runner.h"

using namespace mirrorix::internal;

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// Writes random level files: boards of every shape and alphabet, header
// lines, solutions in every form the parser knows, and the lines that look
// almost like one of them; with LF, CR LF or lone CR line ends.
class LevelFileGenerator {
 public:
  explicit LevelFileGenerator(uint32_t seed) : random_(seed) {}

  std::string file() {
    const std::string lineEnds[] = {"\n", "\r\n", "\r"};
    const bool mixedEnds = chance(4);
    const std::string fileEnd = lineEnds[below(3)];
    std::vector<std::string> lines;
    const size_t parts = 1 + below(8);
    for (size_t p = 0; p < parts; ++p) {
      if (chance(2)) addOtherLines(lines);
      addLevel(lines);
    }
    if (chance(2)) addOtherLines(lines);

    std::string text;
    for (const std::string& line : lines) text += line + (mixedEnds ? lineEnds[below(3)] : fileEnd);
    if (chance(5) && !text.empty()) text.pop_back();  // no line end after the last line (or half of a CR LF)
    return text;
  }

 private:
  size_t below(size_t n) { return random_() % n; }
  bool chance(size_t oneIn) { return below(oneIn) == 0; }
  template <typename T, size_t N>
  const T& pickOf(const T (&items)[N]) { return items[below(N)]; }

  std::string moves(size_t length, const char* alphabet = "lurdLURD") {
    const size_t letters = std::char_traits<char>::length(alphabet);
    std::string text;
    const size_t period = 1 + below(4);  // repeats, so that groups pack
    for (size_t i = 0; i < length; ++i) text += alphabet[(chance(3) ? below(letters) : i % period) % letters];
    return text;
  }

  std::string blanks() { return pickOf({""s, " "s, "\t"s, "  \t "s}); }

  void addOtherLines(std::vector<std::string>& lines) {
    const size_t count = 1 + below(4);
    for (size_t i = 0; i < count; ++i) {
      switch (below(16)) {
        case 0: lines.push_back(""); break;
        case 1: lines.push_back(blanks() + blanks()); break;
        case 2: lines.push_back("; comment\twith a tab, \x1a, \0 and \xe9"s); break;
        case 3: lines.push_back(pickOf({"Title: A"s, "title:\t\tB "s, "AUTHOR: x"s, "Collection: c"s})); break;
        case 4: lines.push_back(pickOf({"Mouse: off"s, "Mouse: yes"s, "Positions: 3, 5,,7"s, "Foo: bar"s, ": x"s})); break;
        case 5: lines.push_back("Solution: " + moves(4) + " " + moves(3)); break;  // blank inside: no solution
        case 6: lines.push_back(pickOf({"3l2r"s, "((lurd))"s, "2(lu)R"s, "Solutions: lurd"s, "SolutionX: l"s})); break;
        case 7: lines.push_back(pickOf({"----"s, "-_-"s, "  -  "s, "^^^"s})); break;
        case 8: lines.push_back(pickOf({"#  #"s, "# not a board"s, "#####"s, "*"s, "#@"s})); break;
        case 9: lines.push_back(blanks() + moves(1 + below(20)) + blanks()); break;  // a solution before any board
        case 10: lines.push_back("Solution:" + blanks()); break;
        default: lines.push_back(pickOf({"; end"s, "Level 12"s, "'quoted' \"text\""s, "tab\there"s})); break;
      }
    }
  }

  void addBoard(std::vector<std::string>& lines) {
    static const std::string kCells[] = {" ", " ", " ", "$", ".", "*", "#", "@", "+", "-", "_",
                                         "=", "^", "b", "o", "B", "H", "w", "x", "p"};
    const size_t width = 3 + below(10);
    const size_t height = 3 + below(8);
    const std::string indent = pickOf({""s, " "s, "  "s, "\t"s, "--"s, "_ "s});
    for (size_t r = 0; r < height; ++r) {
      std::string row;
      if (r == 0 || r + 1 == height) {
        row = std::string(width, '#');
      } else if (chance(9)) {
        row = std::string(width, '-');  // a floor row inside the board
      } else {
        row = "#";
        for (size_t c = 1; c + 1 < width; ++c) row += kCells[below(std::size(kCells))];
        row += chance(4) ? "" : "#";
      }
      lines.push_back(indent + row + (chance(4) ? blanks() : ""));
    }
  }

  void addSolutions(std::vector<std::string>& lines) {
    const size_t count = below(4);
    for (size_t s = 0; s < count; ++s) {
      if (chance(2)) lines.push_back(pickOf({""s, "; note"s}));
      const size_t length = 1 + below(chance(4) ? 300 : 40);
      switch (below(4)) {
        case 0:
          lines.push_back(pickOf({"Solution: "s, "Solution:"s, "solution (1):"s, "SOLUTION\t:"s}) + blanks() +
                          moves(length) + blanks());
          break;
        case 1:
          lines.push_back(blanks() + moves(length) + blanks());
          break;
        default: {
          lines.push_back(pickOf({"Solution:"s, "Solution: "s}));  // the moves follow on lines of their own
          const size_t parts = 1 + below(4);
          for (size_t p = 0; p < parts; ++p) lines.push_back(blanks() + moves(1 + below(70)) + blanks());
          break;
        }
      }
    }
  }

  void addLevel(std::vector<std::string>& lines) {
    if (chance(2)) lines.push_back("Title: " + std::to_string(below(1000)));
    addBoard(lines);
    if (chance(2)) lines.push_back("");
    if (chance(3)) addOtherLines(lines);
    addSolutions(lines);
  }

  std::mt19937 random_;
};

using mirrorix::BoardPacking;
using mirrorix::SolutionPacking;

// Options as the command line spells them: `transformation` 8 is all eight.
Options options(int transformation, BoardPacking boardPacking, bool groups, bool packSolutions, bool lower,
                uint32_t width) {
  Options o;
  o.allEight = transformation == 8;
  if (!o.allEight) o.symmetry = mirrorix::symmetryFromOption(transformation);
  o.boards = boardPacking;
  o.groups = groups;
  o.solutions = !packSolutions ? SolutionPacking::asWritten
                : lower        ? SolutionPacking::packedLowerCase
                               : SolutionPacking::packed;
  o.width = width;
  return o;
}

constexpr BoardPacking kRows = BoardPacking::drawn;
constexpr BoardPacking kDash = BoardPacking::packedDash;
constexpr BoardPacking kUnderscore = BoardPacking::packedUnderscore;

const Options kOptionSets[] = {
    options(0, kRows, false, false, false, 0), options(5, kRows, false, false, false, 0),
    options(8, kRows, false, false, false, 0), options(3, kDash, true, true, false, 0),
    options(6, kUnderscore, true, true, true, 70), options(7, kDash, false, true, false, 10),
    options(2, kRows, true, true, false, 2),   options(4, kUnderscore, false, false, false, 5),
    options(1, kRows, true, false, false, 12),
};

std::string rewrite(const std::string& bytes, const Options& options) {
  c_StringStream input;
  input.setContent(bytes);
  c_StringStream output;
  rewriteFile(input, output, options);
  return output.content();
}

std::string describe(const Options& o) {
  const char* packing = o.boards == kRows ? "" : o.boards == kDash ? " -rle" : " -RLE";
  const char* solutions = o.solutions == SolutionPacking::asWritten ? ""
                          : o.solutions == SolutionPacking::packed  ? " -SOL"
                                                                    : " -sol";
  return "-" + std::to_string(o.allEight ? 8 : static_cast<int>(o.symmetry)) + packing + (o.groups ? " -group" : "") +
         solutions + " width " + std::to_string(o.width);
}

TEST(NothingLost, GeneratedLevelFilesUnderEveryOptionSet) {
  for (uint32_t seed = 1; seed <= 400; ++seed) {
    const std::string file = LevelFileGenerator(seed).file();
    for (const Options& o : kOptionSets) {
      ASSERT_EQ(testsupport::findLostLine(file, o, rewrite(file, o)), "") << "seed " << seed << ", " << describe(o);
    }
  }
}

TEST(NothingLost, FilesOpenedByAByteOrderMark) {
  // The mark is written first and the lines are read without it, so the
  // first line may be a board row; the walk must see the file that way.
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    for (const char* first : {"#########\n#@$.    #\n#########\n", "; 1\n", ""}) {
      const std::string file = std::string(kByteOrderMark) + first + LevelFileGenerator(seed).file();
      for (const Options& o : kOptionSets) {
        ASSERT_EQ(testsupport::findLostLine(file, o, rewrite(file, o)), "") << "seed " << seed << ", " << describe(o);
      }
    }
  }
  // A mark the output lost is reported.
  const std::string marked = std::string(kByteOrderMark) + "; 1\n#####\n#@$.#\n#####\n";
  EXPECT_NE(testsupport::findLostLine(marked, {}, rewrite(marked, {}).substr(kByteOrderMark.size())), "");
}

TEST(NothingLost, CorpusFilesUnderEveryOptionSet) {
  for (const auto& path : testsupport::corpusFiles()) {
    const std::string file = testsupport::readFileBytes(path);
    for (const Options& o : kOptionSets) {
      EXPECT_EQ(testsupport::findLostLine(file, o, rewrite(file, o)), "") << path << ", " << describe(o);
    }
  }
}

// The binary writes what the rewrite pass writes, so the property holds for it too.
TEST(NothingLost, BinaryWritesWhatTheRewritePassWrites) {
  const fs::path path = fs::temp_directory_path() / ("mirrorix-nothing-lost-" + std::to_string(getpid()) + ".txt");
  for (uint32_t seed = 1000; seed < 1005; ++seed) {
    const std::string file = LevelFileGenerator(seed).file();
    std::ofstream(path, std::ios::binary) << file;
    const auto result = testsupport::runMirrorix({"-6", "-rle", "-sol", "-group", "-30", path.string()});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, rewrite(file, options(6, kDash, true, true, true, 30))) << "seed " << seed;
  }
  fs::remove(path);
}

}  // namespace
