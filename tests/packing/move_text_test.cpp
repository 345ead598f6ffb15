#include "packing/move_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <random>
#include <optional>
#include <string>
#include <vector>

#include "packing/corpus_solutions.h"

using namespace mirrorix::internal;

namespace {

TEST(UnpackMoves, ExpandsCountsAndGroups) {
  const struct {
    const char* source;
    const char* want;
    bool ok;
  } cases[] = {
      {"3l2(uR)d", "llluRuRd", true},
      {"2(l3(ud))", "ludududlududud", true},
      {"", "", true},
      {"lu)rd", "lu", false},
      {"2(lu))rd", "lulu", false},
      {"2[lu]r", "lulur", true},
      {"12l", "llllllllllll", true},
      {"l u\tr\r\nd>\\", "lurd", true},
      {"3 l", "l", true},         // a blank drops the count before it
      {"(lu)r", "lur", true},     // a group without a count is taken once
      {"0(lu)0r", "lur", true},   // so is a count of 0, as for single moves
      {"2()l", "l", true},
      {"2(lu", "", true},         // a group still open at the end is dropped
      {"l2(u3(r", "l", true},
      {"2(l)3", "ll", true},
      // Bytes next to the special ones are moves like any other.
      {"l*u@r^d:", "l*u@r^d:", true},
      {"lurdLURD", "lurdLURD", true},
  };
  for (const auto& c : cases) {
    std::string destination;
    EXPECT_EQ(unpackMoves(c.source, destination), c.ok) << c.source;
    EXPECT_EQ(destination, c.want) << c.source;
  }
}

// unpackedSize counts what unpackMoves makes without making it, and says
// when unpacking would lose moves or make more than the rewrite keeps.
TEST(UnpackedSize, CountsWhatUnpackingMakes) {
  for (const char* source : {"3l2(uR)d", "2(l3(ud))", "", "2[lu]r", "12l", "l u\tr\r\nd>\\", "3 l", "(lu)r",
                             "0(lu)0r", "2()l", "l*u@r^d:"}) {
    std::string unpacked;
    ASSERT_TRUE(unpackMoves(source, unpacked)) << source;
    EXPECT_EQ(unpackedSize(source), std::optional<uint64_t>(unpacked.size())) << source;
    EXPECT_TRUE(unpacksWhole(source)) << source;
  }
  const uint64_t cap = kMaxUnpackedMoves + 1;
  const struct {
    std::string source;
    std::optional<uint64_t> size;
  } cases[] = {
      {"lu)rd", std::nullopt},
      {"2(lu", std::nullopt},
      {"2(l)3)", std::nullopt},
      {"16777216L", kMaxUnpackedMoves},
      {"16777217L", cap},
      {"99999999999999999999999L", cap},
      {"4096(4096(l))", kMaxUnpackedMoves},
      {"4096(4096(l))r", cap},
      {std::string(5000, '9') + "(" + std::string(5000, '9') + "(l))", cap},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(unpackedSize(c.source), c.size) << c.source.substr(0, 40);
    EXPECT_EQ(unpacksWhole(c.source), c.size && *c.size <= kMaxUnpackedMoves) << c.source.substr(0, 40);
  }
}

TEST(UnpackMoves, AppendsToTheDestination) {
  std::string destination = "ud";
  EXPECT_TRUE(unpackMoves("3r", destination));
  EXPECT_EQ(destination, "udrrr");
  EXPECT_TRUE(unpackMoves("lurD", destination));
  EXPECT_EQ(destination, "udrrrlurD");
}

TEST(PackText, PacksRunsThenGroups) {
  const struct {
    const char* in;
    bool groups;
    char space, separator;
    bool lower;
    const char* want;
  } cases[] = {
      {"#####\n#   #\n#   #\n#   #\n#####\n", true, '-', '|', false, "5#3(|#3-#)|5#"},
      {"#####\n#   #\n#   #\n#   #\n#####\n", false, '_', '|', false, "5#|#3_#|#3_#|#3_#|5#"},
      {"uLuLuLrdRdRdR", true, 0, 0, false, "3(uL)r3(dR)"},
      // Lower-casing comes first, so the groups are found among the small letters.
      {"uLuLuLrdRdRdR", true, 0, 0, true, "3(ul)3(rd)r"},
      {"uLuLuLrdRdRdR", false, 0, 0, true, "ulululrdrdrdr"},
      {"LLLlll", false, 0, 0, true, "6l"},
  };
  for (const auto& c : cases) {
    std::string text = c.in;
    packText(text, {.groups = c.groups ? Groups::yes : Groups::no,
                    .space = c.space,
                    .rowSeparator = c.separator,
                    .letterCase = c.lower ? LetterCase::lower : LetterCase::keep});
    EXPECT_EQ(text, c.want) << c.in;
  }
}

TEST(SplitLines, BreaksBeforeCounts) {
  const struct {
    const char* in;
    int32_t width, indent, firstLineWidth;
    const char* want;
  } cases[] = {
      {"lurdLURDlurdLURD", 10, 2, 10, "lurdLURDlu\r\n  rdLURD"},
      {"5l12Ruu", 4, 2, 4, "5l\r\n  12Ru\r\n  u"},
      {"lurd", 4, 2, 4, "lurd"},
      {"lurd", 10, 2, 0, "\r\n  lurd"},
      {"lurdlurd", 4, 2, -3, "lurd\r\n  lurd"},
      {"lurdlurdl", 4, 0, 4, "lurd\r\nlurd\r\nl"},
      {"lurdlurd", 4, 2, 2, "lu\r\n  rdlu\r\n  rd"},
      // On later lines, counts at least as long as the line go whole with their move.
      {"l12R", 2, 2, 2, "l\r\n  12R"},
      {"l12Ru", 2, 2, 2, "l\r\n  12R\r\n  u"},
      {"l123l4r", 2, 2, 1, "l\r\n  123l\r\n  4r"},
      {"ab123", 2, 2, 2, "ab\r\n  123"},
      {"5l12R", 1, 2, 2, "5l\r\n  12R"},
      {"l5l12R", 1, 2, 1, "l\r\n  5l\r\n  12R"},
      // A count at the start that the first line cannot hold leaves it empty.
      {"123l4r", 2, 2, 2, "\r\n  123l\r\n  4r"},
      {"12R", 2, 2, 1, "\r\n  12R"},
      {"12R", 2, 2, 0, "\r\n  12R"},
      {"5l12R", 1, 2, 1, "\r\n  5l\r\n  12R"},
      {"10r12l7d7u", 11, 2, 1, "\r\n  10r12l7d7u"},
      {"12u", 2, 2, 2, "\r\n  12u"},
      {"12u", 2, 2, -1, "\r\n  12u"},
      {"lurd", 0, 2, 0, "lurd"},
  };
  for (const auto& c : cases) {
    std::string text = c.in;
    splitLines(text, {.width = c.width, .indent = c.indent, .firstLineWidth = c.firstLineWidth});
    EXPECT_EQ(text, c.want) << c.in << " width " << c.width << " first " << c.firstLineWidth;
  }
}

bool isDigit(char ch) { return ch >= '0' && ch <= '9'; }

std::string toLower(std::string text) {
  for (char& ch : text) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return text;
}

std::string randomMoves(std::mt19937& random) {
  static const std::string units[] = {"l", "u", "r", "d", "L", "U", "R", "D", "lr", "uLd", "rrrrrrrrrrrr"};
  std::string moves;
  const size_t pieces = random() % 120;
  for (size_t i = 0; i < pieces; ++i) {
    const std::string& unit = units[random() % std::size(units)];
    const size_t repeats = random() % 3 == 0 ? 1 + random() % 5 : 1;
    for (size_t r = 0; r < repeats; ++r) moves += unit;
  }
  return moves;
}

// Packs `moves` every way a solution can be packed and unpacks it again.
void expectRoundTrips(const std::string& moves) {
  for (const Groups groups : {Groups::no, Groups::yes}) {
    for (const LetterCase letterCase : {LetterCase::keep, LetterCase::lower}) {
      std::string packed = moves;
      packText(packed, {.groups = groups, .space = kRemoved, .rowSeparator = kRemoved, .letterCase = letterCase});
      ASSERT_LE(packed.size(), moves.size());
      std::string unpacked;
      ASSERT_TRUE(unpackMoves(packed, unpacked)) << packed;
      if (letterCase == LetterCase::lower) {
        ASSERT_EQ(unpacked, toLower(moves)) << packed;
      } else {
        ASSERT_EQ(unpacked, moves) << packed;
      }
    }
  }
}

TEST(MoveText, PackedCorpusSolutionsUnpackToTheirMoves) {
  const auto solutions = packingtest::corpusSolutions();
  ASSERT_GE(solutions.size(), testsupport::corpusSize().solutions);
  for (const auto& moves : solutions) expectRoundTrips(moves);
}

TEST(MoveText, PackedRandomMovesUnpackToTheirMoves) {
  std::mt19937 random(99);
  for (int round = 0; round < 1000; ++round) expectRoundTrips(randomMoves(random));
}

// Checks the lines that splitLines made of `text`: the first within its
// width, each later one too unless a count longer than the width forces it,
// every later line indented, no count parted from its move, and the text
// itself unchanged. appendSplitLines must append the same lines.
void expectSplitLaw(const std::string& text, int32_t width, int32_t indent, int32_t firstLineWidth) {
  std::string split = text;
  const LineWidths widths{.width = width, .indent = indent, .firstLineWidth = firstLineWidth};
  splitLines(split, widths);
  std::string appended = "Solution: ";
  appendSplitLines(text, widths, appended);
  ASSERT_EQ(appended, "Solution: " + split);
  std::vector<std::string> lines;
  for (size_t start = 0;;) {
    const size_t end = split.find("\r\n", start);
    lines.push_back(split.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 2;
  }
  const std::string indentText(static_cast<size_t>(indent), ' ');
  std::string joined;
  for (size_t i = 0; i < lines.size(); ++i) {
    std::string line = lines[i];
    if (i > 0) {
      ASSERT_TRUE(line.starts_with(indentText)) << split;
      line.erase(0, indentText.size());
    }
    const size_t limit = static_cast<size_t>(i == 0 && firstLineWidth >= 0 ? firstLineWidth : width);
    if (line.size() > limit) {
      // Only a later line with a count and its move (or a count ending the
      // text) may overflow.
      ASSERT_GT(i, 0u) << split;
      const size_t digits = line.find_first_not_of("0123456789");
      ASSERT_TRUE(digits == std::string::npos || digits + 1 == line.size()) << split;
      ASSERT_GE(digits == std::string::npos ? line.size() : digits, limit) << split;
    }
    // Only the first line may be empty, and only when it cannot hold the
    // count at the text's start (any count when its width is 0).
    if (line.empty() && lines.size() > 1) {
      ASSERT_EQ(i, 0u) << split;
      ASSERT_GE(text.find_first_not_of("0123456789"), limit) << split;
    }
    // A count never ends a line that has a next one.
    if (i + 1 < lines.size()) {
      ASSERT_FALSE(!line.empty() && isDigit(line.back())) << split;
    }
    joined += line;
  }
  ASSERT_EQ(joined, text);
}

TEST(SplitLines, KeepsWidthsAndGivesBackTheText) {
  std::mt19937 random(5);
  for (int round = 0; round < 3000; ++round) {
    std::string text = randomMoves(random);
    packText(text, {.groups = round % 2 == 0 ? Groups::yes : Groups::no});
    const auto width = static_cast<int32_t>(1 + random() % 20);
    const auto indent = static_cast<int32_t>(random() % 4);
    const auto firstLineWidth = static_cast<int32_t>(random() % static_cast<uint32_t>(width + 3)) - 2;
    expectSplitLaw(text, width, indent, firstLineWidth);
  }
}

TEST(SplitLines, KeepsWidthsOnCorpusSolutions) {
  int32_t width = 1;
  for (auto text : packingtest::corpusSolutions()) {
    packText(text, {.groups = Groups::yes,
                    .space = kRemoved,
                    .rowSeparator = kRemoved,
                    .letterCase = LetterCase::lower});
    expectSplitLaw(text, width, 2, width - 10);
    width = width % 80 + 1;
  }
}

}  // namespace
