#include "packing/run_packing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

using namespace mirrorix::internal;

namespace {

struct PackCase {
  std::string in;
  char space;
  char separator;
  bool lower;
  std::string want;
};

TEST(PackRuns, BoardsAndSolutions) {
  const PackCase cases[] = {
      {"#####\n#   #\n#####\n", '-', '|', false, "5#|#3-#|5#"},
      {"  ####\n  #  #\n###  #\n", '-', '|', false, "--4#|--#--#|3#--#"},
      {"  ####\n  #  #\n###  #\n", '_', '|', false, "__4#|__#__#|3#__#"},
      {"#  \n#\n", '-', '|', false, "#|#"},
      {"#   \n   \n#", '-', '|', false, "#||#"},
      {"####\n\n\n\n####\n", '-', '|', false, "4#4|4#"},
      {"#  \n", '-', '|', false, "#"},
      {"#  \r\n", '-', '|', false, "#"},
      {"#  #\r\n-   \r\n#  #\r\n", '-', '|', false, "#--#||#--#"},
      {"#  #\r\n-   \r\n#  #\r\n", '_', '|', false, "#__#|-|#__#"},
      {"#\t\t\t#", '-', '|', false, "#3\t#"},
      {"llurrrdLLLL", 0, 0, false, "llu3rd4L"},
      {"llurrrdLLLL", 0, 0, true, "llu3rd4l"},
      {"LLLlll", 0, 0, false, "3L3l"},
      {"LLLlll", 0, 0, true, "6l"},
      {"lll\nlll", 0, 0, false, "3l3l"},
      {"l l l", 0, 0, false, "lll"},
      {std::string(100, 'l') + std::string(10, 'r'), 0, 0, false, "100l10r"},
      {"lluull", 0, 0, false, "lluull"},
      {"111(((", 0, 0, false, "111((("},
      {"3lll", 0, 0, false, "33l"},
      {"LLL", 0, 0, false, "3L"},
      {"", '-', '|', false, ""},
      {"     ", '-', '|', false, ""},
      {"\n\n\n", '-', '|', false, ""},
      {"", 0, 0, false, ""},
      {"     ", 0, 0, false, ""},
      {"\n\n\n", 0, 0, false, ""},
  };
  for (const auto& c : cases) {
    std::string text = c.in;
    packRuns(text, {.space = c.space,
                    .rowSeparator = c.separator,
                    .letterCase = c.lower ? LetterCase::lower : LetterCase::keep});
    EXPECT_EQ(text, c.want) << "input: " << c.in << " space: " << int{c.space};
  }
}

// Expands a packed board back into rows: <count><char> items, `separator`
// between rows, `space` for floor.
std::vector<std::string> unpackBoard(const std::string& packed, char space, char separator) {
  std::vector<std::string> rows(1);
  size_t count = 0;
  for (const char ch : packed) {
    if (ch >= '0' && ch <= '9') {
      count = count * 10 + static_cast<size_t>(ch - '0');
      continue;
    }
    const size_t times = count == 0 ? 1 : count;
    count = 0;
    for (size_t i = 0; i < times; ++i) {
      if (ch == separator) {
        rows.emplace_back();
      } else {
        rows.back() += ch == space ? ' ' : ch;
      }
    }
  }
  return rows;
}

std::string trimRightSpaces(std::string row) {
  while (!row.empty() && row.back() == ' ') row.pop_back();
  return row;
}

// A board as the board writer draws it: every row at full width and ended by
// CR LF, a row of floor only drawn as '-' and spaces so that it stays visible.
std::vector<std::string> randomBoardRows(std::mt19937& random) {
  const char cells[] = "#   $.@*+";
  const size_t width = 1 + random() % 12;
  const size_t height = 1 + random() % 8;
  std::vector<std::string> rows;
  for (size_t y = 0; y < height; ++y) {
    std::string row;
    const bool floorOnly = random() % 4 == 0;
    for (size_t x = 0; x < width; ++x) row += floorOnly ? ' ' : cells[random() % (sizeof cells - 1)];
    if (row.find_first_not_of(' ') == std::string::npos) row[0] = '-';
    rows.push_back(row);
  }
  return rows;
}

TEST(PackRuns, DrawnBoardsUnpackToTheirRows) {
  std::mt19937 random(20240611);
  for (int round = 0; round < 2000; ++round) {
    const std::vector<std::string> rows = randomBoardRows(random);
    std::string drawn;
    for (const auto& row : rows) drawn += row + "\r\n";
    for (const char space : {'-', '_'}) {
      std::string packed = drawn;
      packRuns(packed, {.space = space, .rowSeparator = '|', .letterCase = LetterCase::keep});
      ASSERT_LE(packed.size(), drawn.size());
      const std::vector<std::string> decoded = unpackBoard(packed, space, '|');
      ASSERT_EQ(decoded.size(), rows.size()) << "packed: " << packed;
      for (size_t y = 0; y < rows.size(); ++y) {
        // With '-' as floor the row of floor only reads as floor, so it vanishes.
        std::string want = rows[y];
        if (space == '-') std::replace(want.begin(), want.end(), '-', ' ');
        EXPECT_EQ(trimRightSpaces(decoded[y]), trimRightSpaces(want)) << "packed: " << packed;
      }
    }
  }
}

// Packs `text` fed to a RunPacker in pieces that end at `cuts`.
std::string packInPieces(const std::string& text, const std::vector<size_t>& cuts, RunStyle style) {
  std::string packed(text.size(), '?');
  RunPacker packer(style, packed.data());
  size_t start = 0;
  for (const size_t cut : cuts) {
    packer.add(text.data() + start, cut - start);
    start = cut;
  }
  packer.add(text.data() + start, text.size() - start);
  packed.resize(static_cast<size_t>(packer.finish() - packed.data()));
  return packed;
}

// The row packer of the board writer: any split of a text packs as the
// whole text does, so runs that go on across pieces (floor, row separators
// after rows of floor, long runs past the eight-byte steps) are joined.
TEST(RunPacker, PiecesPackAsTheWholeText) {
  std::mt19937 random(20261213);
  std::vector<std::string> texts = {"#####\n#   #\n#####\n", "#  #\r\n-   \r\n#  #\r\n", "####\n\n\n\n####\n",
                                    "llurrrdLLLLLLLLLLLLLLLLLLLLLLLLLLLL", "3lll((ll))", "LLLlll\r\nlll"};
  for (int round = 0; round < 300; ++round) {
    std::string drawn;
    for (const auto& row : randomBoardRows(random)) drawn += row + "\r\n";
    texts.push_back(drawn);
  }
  const RunStyle styles[] = {{.space = '-', .rowSeparator = '|', .letterCase = LetterCase::keep},
                             {.space = '_', .rowSeparator = '|', .letterCase = LetterCase::keep},
                             {.space = kRemoved, .rowSeparator = kRemoved, .letterCase = LetterCase::lower}};
  for (const RunStyle& style : styles) {
    for (const std::string& text : texts) {
      std::string whole = text;
      packRuns(whole, style);
      std::vector<size_t> rowEnds;  // as the board writer feeds it: row by row
      for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1)) {
        rowEnds.push_back(at + 1);
      }
      EXPECT_EQ(packInPieces(text, rowEnds, style), whole) << "rows of: " << text;
      for (size_t cut = 0; cut <= text.size(); ++cut) {
        ASSERT_EQ(packInPieces(text, {cut}, style), whole) << "cut at " << cut << " of: " << text;
      }
    }
  }
}

}  // namespace
