/*
 * Tests writeBoard, which draws a BoardGrid as text lines that each end in CR LF. The cases cover
 * each option bit, the level-number and header lines, an empty grid, and spreadsheet-style column
 * letters. A final test checks that every corpus board, in all eight transforms, reads back
 * through the parser as the same grid. Grids come from picture rows, whose outer ring of M is left
 * out of the drawing unless kWithMargin is set. The drawn helper runs writeBoard into a string
 * stream and returns its text, and letteredHeaders with columnLabel pull the header lines apart so
 * that each column's label can be read top to bottom.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "extras/board_writer.h"
#include "level/sokoban_level.h"
#include "stream/file_stream.h"
#include "extras/string_stream.h"
#include "support/corpus.h"

// The round trip through the parser needs a level that builds grids.
#include "geometry/grid_transforms.h"
#include "geometry/sqr_sokoban_level.h"

#include "support/grid_picture.h"
#include "support/level_reader.h"

using namespace mirrorix::internal;

namespace {

using namespace board_options;

// The writer reads only the grid it is given and a few record fields.
class DrawnLevel : public c_SokobanLevel {
 public:
  // Left empty because these tests fill the grid and the record fields directly.
  void setBoard(const std::vector<std::string>&) override {}
  void transformSolution(std::string&, int) const override {}
};

BoardGrid picture(const std::vector<std::string>& rows) { return testsupport::gridPicture(rows); }

// Each line followed by CR LF.
std::string lines(const std::vector<std::string>& texts) {
  std::string joined;
  // Every line gets CR LF, the last one included, so the expected text always ends with a line
  // break; the kRowSeparator case is written out as a plain string instead.
  for (const std::string& text : texts) joined += text + "\r\n";
  return joined;
}

// In these tests a level number of 0 adds no "; Level" line, and a space character of 0 keeps the
// writer's own floor drawing, which begins a floor row with '-'.
std::string drawn(const c_SokobanLevel& level, const BoardGrid& grid, uint32_t options,
                  int32_t levelNumber = 0, char spaceChar = 0) {
  c_StringStream out;
  writeBoard(level, out, grid, options, levelNumber, spaceChar);
  return out.text();
}

// A 5 x 3 grid whose one inner row holds a player, a box and a goal.
const std::vector<std::string> kOneRow = {"MMMMM", "M@$.M", "MMMMM"};
// A row made only of floor, between two wall rows, is what makes the writer start that row with
// '-'.
const std::vector<std::string> kFloorBetween = {"MMMMMM", "M####M", "M    M", "M####M", "MMMMMM"};
// Twelve inner columns, so decimal labels need two header lines: "111" above "123456789012".
const std::vector<std::string> kTwelveWide = {"MMMMMMMMMMMMMM", "M############M", "M#@$.       #M",
                                              "M############M", "MMMMMMMMMMMMMM"};

TEST(WriteBoard, DrawsEveryOption) {
  const struct {
    const char* what;
    std::vector<std::string> grid;
    uint32_t options;
    int32_t levelNumber;
    char spaceChar;
    std::string want;
  } cases[] = {
      {"the tool's own form", kOneRow, 0, 0, 0, lines({"@$."})},
      {"trailing spaces are kept",
       {"MMMMMM", "M####M", "M#   M", "MMMMMM"}, 0, 0, 0, lines({"####", "#   "})},
      {"a row of floor starts with -", kFloorBetween, 0, 0, 0, lines({"####", "-   ", "####"})},
      {"an explicit space character is not replaced", kFloorBetween, 0, 0, '_',
       lines({"####", "____", "####"})},
      {"every board character", {"MMMMMMMMM", "M#+ @*$.M", "MMMMMMMMM"}, 0, 0, 0, lines({"#+ @*$."})},
      {"hash frame", kOneRow, kHashFrame, 0, 0, lines({"#####", "#@$.#", "#####"})},
      {"hash frame keeps a floor row as spaces", kFloorBetween, kHashFrame, 0, 0,
       lines({"######", "######", "#    #", "######", "######"})},
      {"slash frame", kOneRow, kSlashFrame, 0, 0, lines({" _____", "/     \\", "| @$. |", "\\_____/"})},
      {"slash frame with a floor row", {"MMMM", "M  M", "MMMM"}, kSlashFrame, 0, 0,
       lines({" ____", "/    \\", "| -  |", "\\____/"})},
      {"both frames", kOneRow, kSlashFrame | kHashFrame, 0, 0,
       lines({" _____", "/#####\\", "|#@$.#|", " ##### ", "\\_____/"})},
      {"alternative letters", {"MMMMMMMMM", "M#+ @*$.M", "MMMMMMMMM"}, kAlternativeLetters, 0, 0,
       lines({"Hx_a*$."})},
      {"alternative letters draw floor as _", {"MMMMMM", "M    M", "MMMMMM"}, kAlternativeLetters, 0, 0,
       lines({"____"})},
      {"row separator", {"MMMMMM", "M####M", "M#@ #M", "M####M", "MMMMMM"}, kRowSeparator, 0, 0,
       "####|#@-#|####"},
      {"decimal columns on a board 12 wide", kTwelveWide, kDecimalColumns, 0, 0,
       lines({"           111", "  123456789012", "1 ############", "2 #@$.       #", "3 ############"})},
      {"lettered columns on a board 12 wide", kTwelveWide, kLetteredColumns, 0, 0,
       lines({"  ABCDEFGHIJKL", "1 ############", "2 #@$.       #", "3 ############"})},
      {"both numbering bits: decimal", kTwelveWide, kDecimalColumns | kLetteredColumns, 0, 0,
       lines({"           111", "  123456789012", "1 ############", "2 #@$.       #", "3 ############"})},
      {"ten rows widen the labels",
       {"MMMM", "M##M", "M##M", "M##M", "M##M", "M##M", "M##M", "M##M", "M##M", "M##M", "M##M", "MMMM"},
       kDecimalColumns, 0, 0,
       lines({"   12", " 1 ##", " 2 ##", " 3 ##", " 4 ##", " 5 ##", " 6 ##", " 7 ##", " 8 ##", " 9 ##", "10 ##"})},
      {"one lettered column has no header", {"MMM", "M#M", "M#M", "MMM"}, kLetteredColumns, 0, 0,
       lines({"1 #", "2 #"})},
      {"margin with debug letters", {"MMMMM", "MDF-M", "M=%#M", "MMMMM"}, kWithMargin | kDebugLetters, 0, 0,
       lines({"WWWWW", "WDF-W", "W=%#W", "WWWWW"})},
      {"margin without debug letters", {"MMMMM", "MDF-M", "M=%#M", "MMMMM"}, kWithMargin, 0, 0,
       lines({"#####", "#####", "## ##", "#####"})},
      {"debug letters without the margin", {"MMMMM", "MDF-M", "M=%#M", "MMMMM"}, kDebugLetters, 0, 0,
       lines({"DF-", "=%#"})},
      {"a negative level number comes first", kOneRow, 0, -3, 0, lines({"; Level 3", "@$."})},
      {"a positive level number comes last", kOneRow, 0, 12, 0, lines({"@$.", "; Level 12"})},
      {"the most negative level number", kOneRow, 0, std::numeric_limits<int32_t>::min(), 0,
       lines({"; Level 2147483648", "@$."})},
      {"no board, level number still written", kOneRow, kNoBoard | kHashFrame, 7, 0, lines({"; Level 7"})},
  };
  // One record serves every case; only the grid, options, number and space character change from
  // case to case.
  const DrawnLevel level;
  for (const auto& c : cases) {
    EXPECT_EQ(drawn(level, picture(c.grid), c.options, c.levelNumber, c.spaceChar), c.want) << c.what;
  }
}

// An empty BoardGrid gives only the "*** Empty level" line, whatever the options: neither the
// title nor level number 5 is written.
TEST(WriteBoard, MissingGridIsAnEmptyLevel) {
  DrawnLevel level;
  level.title = "Not written";
  for (uint32_t options : {0u, kHeaderValues, kLineNumbers | kHashFrame}) {
    EXPECT_EQ(drawn(level, BoardGrid{}, options, 5), lines({"*** Empty level"})) << "options " << options;
  }
}

TEST(WriteBoard, HeaderValuesAndLineNumbers) {
  DrawnLevel level;
  level.title = "Tiny";
  level.author = "Someone";
  level.mouseFlag = MouseSetting::off;
  level.boardFirstLine = 12;
  // Labels are padded to 12 characters and numbers written 5 wide: 12 becomes "   12", while
  // 123456 needs six digits and so is written between stars.
  level.boardLastLine = 123456;
  EXPECT_EQ(drawn(level, picture(kOneRow), kHeaderValues | kLineNumbers, 4),
            lines({"@$.", "; Level 4", "Title: Tiny", "Author: Someone", "Mouse: OFF", "", "Start line:    12",
                   "End line:   *123456*"}));

  level.collection = "Small ones";
  level.mouseFlag = MouseSetting::on;
  // Only the header lines appear: kNoBoard drops the board, level number 0 adds no level line, the
  // mouse setting on adds no Mouse line, and the newly set collection is written.
  EXPECT_EQ(drawn(level, picture(kOneRow), kHeaderValues | kNoBoard),
            lines({"Title: Tiny", "Author: Someone", "Collection: Small ones"}));
}

// The header lines of a lettered drawing, each without its label area.
std::vector<std::string> letteredHeaders(size_t columns) {
  BoardGrid grid;
  grid.width = static_cast<int32_t>(columns + 2);
  grid.height = 3;
  // Every cell is a wall, so the drawn text is only header lines followed by rows of '#'.
  grid.cells.assign(static_cast<size_t>(grid.width) * 3, kWallBit);
  const DrawnLevel level;
  const std::string text = drawn(level, grid, kLetteredColumns);
  std::vector<std::string> headers;
  for (size_t start = 0; start < text.size();) {
    const size_t end = text.find("\r\n", start);
    const std::string line = text.substr(start, end - start);
    // With a single row the board lines begin "1 ", so a line starting with two spaces is a
    // header; dropping those two characters lines each label up with its column index.
    if (line.rfind("  ", 0) == 0) headers.push_back(line.substr(2));
    start = end + 2;
  }
  return headers;
}

// The label of `column` read top to bottom through the header lines.
std::string columnLabel(const std::vector<std::string>& headers, size_t column) {
  std::string label;
  // Labels are right-aligned, so a short label reads with leading spaces, as in " A"; at() throws
  // if a header line is shorter than expected.
  for (const std::string& line : headers) label += line.at(column);
  return label;
}

// Letters count without a zero digit: column 0 is A, 25 is Z and 26 is AA. Fifty-three columns
// reach BA at index 52, which needs two header lines.
TEST(WriteBoard, LetteredColumnsCountLikeSpreadsheets) {
  const std::vector<std::string> two = letteredHeaders(53);
  ASSERT_EQ(two.size(), 2u);
  const struct {
    size_t column;
    const char* label;
  } twoLines[] = {{0, " A"}, {25, " Z"}, {26, "AA"}, {51, "AZ"}, {52, "BA"}};
  for (const auto& c : twoLines) EXPECT_EQ(columnLabel(two, c.column), c.label) << "column " << c.column;

  // Past ZZ a third line starts; every label stays distinct.
  const std::vector<std::string> three = letteredHeaders(703);
  ASSERT_EQ(three.size(), 3u);
  const struct {
    size_t column;
    const char* label;
  } threeLines[] = {{0, "  A"}, {675, " YZ"}, {676, " ZA"}, {701, " ZZ"}, {702, "AAA"}};
  for (const auto& c : threeLines) EXPECT_EQ(columnLabel(three, c.column), c.label) << "column " << c.column;
}

using testsupport::readLevels;

TEST(WriteBoard, CorpusBoardsReadBackAsTheSameGrid) {
  size_t boards = 0;
  size_t failures = 0;
  for (const auto& path : testsupport::corpusFiles()) {
    c_FileStream input;
    ASSERT_TRUE(input.open(path.string().c_str(), c_FileStream::kOpenForReading)) << path;
    for (const auto& level : readLevels(input)) {
      if (level->board.empty()) continue;
      // t runs through the eight transforms that transformGrid accepts.
      for (int t = 0; t < 8; ++t) {
        const BoardGrid grid = transformGrid(level->board, t);
        c_StringStream text;
        writeBoard(*level, text, grid, 0, 0, 0);
        // Rewinding lets readLevels parse the text that was just written, from its first byte.
        text.seek(0, SeekOrigin::begin);
        const auto again = readLevels(text);
        ++boards;
        // Every mismatch is counted, but only the first ten print their drawing, so the log stays
        // short.
        if ((again.size() != 1 || again.front()->board != grid) && ++failures <= 10) {
          ADD_FAILURE() << path.filename() << " board at line " << level->boardFirstLine << ", number " << t
                        << ":\n" << text.text();
        }
      }
    }
  }
  EXPECT_EQ(failures, 0u);
  // Each corpus board is drawn eight times, so the count must reach eight times the corpus board
  // total.
  EXPECT_GE(boards, 8 * testsupport::corpusSize().boards);
}

}  // namespace
