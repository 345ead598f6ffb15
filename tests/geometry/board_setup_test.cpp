/*
 * Tests c_SqrSokobanLevel::setBoard, which turns text rows into a BoardGrid. The tests cover
 * removal of shared indentation and of empty rows at the edges, padding of short rows, the margin
 * ring, and the cell value of each board character. boardOf builds a fresh level for each input.
 * picture builds the expected grid from rows, and describe prints both grids as hex cells when
 * they differ.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "geometry/sqr_sokoban_level.h"

#include "support/grid_picture.h"

using namespace mirrorix::internal;

namespace {

BoardGrid picture(const std::vector<std::string>& rows) { return testsupport::gridPicture(rows); }

std::string describe(const BoardGrid& grid) {
  std::string text = std::to_string(grid.width) + "x" + std::to_string(grid.height) + "\n";
  for (int32_t row = 0; row < grid.height; ++row) {
    for (int32_t column = 0; column < grid.width; ++column) {
      static const char kHex[] = "0123456789ABCDEF";
      const uint8_t cell = grid.at(row, column);
      // Each cell prints as two hex digits, high nibble first, so 0xA0 shows as "A0".
      text += kHex[cell >> 4];
      text += kHex[cell & 15];
      text += ' ';
    }
    text += '\n';
  }
  return text;
}

BoardGrid boardOf(const std::vector<std::string>& rows) {
  c_SqrSokobanLevel level;
  level.setBoard(rows);
  return level.board;
}

TEST(SetBoard, BuildsTheGridCellByCell) {
  // Result width is the content width plus a margin column on each side: in the first case the
  // third row starts at column 0, so no indentation is shared, the rows are 6 wide, and the grid
  // is 8.
  const struct {
    const char* what;
    std::vector<std::string> rows;
    std::vector<std::string> want;
  } cases[] = {
      {"a row starting in column 0 keeps the others' leading floor",
       {"  ####", "  #  #", "###  #"},
       {"MMMMMMMM", "M  ####M", "M  #  #M", "M###  #M", "MMMMMMMM"}},
      {"the indentation all rows share is removed",
       {"    #####", "    #   #"},
       {"MMMMMMM", "M#####M", "M#   #M", "MMMMMMM"}},
      {"short rows are padded with floor",
       {"#####", "#@$.#", "###"},
       {"MMMMMMM", "M#####M", "M#@$.#M", "M###  M", "MMMMMMM"}},
      {"-, = and _ indent like spaces",
       {"-=_#####", "_ =#@$.#", "= -#####"},
       {"MMMMMMM", "M#####M", "M#@$.#M", "M#####M", "MMMMMMM"}},
      {"^ is content: its column stays, as floor",
       {" ###", "^#.#"},
       {"MMMMMM", "M ###M", "M #.#M", "MMMMMM"}},
      {"a space in place of ^ is cut away",
       {" ###", " #.#"},
       {"MMMMM", "M###M", "M#.#M", "MMMMM"}},
      {"trailing indentation characters count toward the width, as floor",
       {"####", "#  #--"},
       {"MMMMMMMM", "M####  M", "M#  #  M", "MMMMMMMM"}},
      {"empty rows at top and bottom go, an empty row between becomes floor",
       {"", "", "###", "", "#@#", ""},
       {"MMMMM", "M###M", "M   M", "M#@#M", "MMMMM"}},
      {"a first row without content limits the indentation removed",
       {"  ", "    #@#"},
       {"MMMMMMM", "M     M", "M  #@#M", "MMMMMMM"}},
      {"several players are all kept", {"#@@#"}, {"MMMMMM", "M#@@#M", "MMMMMM"}},
  };
  for (const auto& c : cases) {
    const BoardGrid got = boardOf(c.rows);
    const BoardGrid want = picture(c.want);
    EXPECT_EQ(got, want) << c.what << "\ngot  " << describe(got) << "want " << describe(want);
  }
}

TEST(SetBoard, MapsEveryBoardCharacter) {
  const struct {
    char ch;
    uint8_t cell;
  } cases[] = {
      {'#', 0x10}, {'H', 0x10}, {'W', 0x10}, {'w', 0x10}, {'$', 0x20}, {'b', 0x20},
      {'*', 0xA0}, {'B', 0xA0}, {'.', 0x80}, {'o', 0x80}, {'+', 0xC0}, {'M', 0xC0},
      {'P', 0xC0}, {'x', 0xC0}, {'@', 0x40}, {'a', 0x40}, {'m', 0x40}, {'p', 0x40},
      {'-', 0x00}, {'=', 0x00}, {'_', 0x00}, {' ', 0x00}, {'^', 0x00}, {'?', 0x00},
      {'X', 0x00}, {'\t', 0x00}, {'\xB0', 0x00}, {'\xA3', 0x00},
  };
  for (const auto& c : cases) {
    // The wall in front keeps indentation characters from being cut away.
    const BoardGrid grid = boardOf({std::string("#") + c.ch});
    ASSERT_EQ(grid.width, 4) << "character " << c.ch;
    EXPECT_EQ(grid.at(1, 2), c.cell) << "character '" << c.ch << "'";
  }
}

TEST(SetBoard, NoRowsOrOnlyEmptyRowsLeaveNoGrid) {
  // No rows, one empty row or only empty rows all give an empty grid whose width and height are
  // both 0.
  const std::vector<std::vector<std::string>> cases = {{}, {""}, {"", "", ""}};
  for (const auto& rows : cases) {
    c_SqrSokobanLevel level;
    level.setBoard(rows);
    EXPECT_TRUE(level.board.empty()) << rows.size() << " rows";
    EXPECT_EQ(level.board.width, 0);
    EXPECT_EQ(level.board.height, 0);
  }
}

TEST(SetBoard, MarginRingIsTheOnlyPlaceOfTheLowBits) {
  // The widest row is 8 and there are 5 rows, so the grid is 10 by 7 with its margin.
  const BoardGrid grid = boardOf({"  #####", " ##@ .##", "##$*+$b#", "#  .   #", "########"});
  ASSERT_EQ(grid.width, 10);
  ASSERT_EQ(grid.height, 7);
  for (int32_t row = 0; row < grid.height; ++row) {
    for (int32_t column = 0; column < grid.width; ++column) {
      const bool ring = row == 0 || column == 0 || row == grid.height - 1 || column == grid.width - 1;
      if (ring) {
        EXPECT_EQ(grid.at(row, column), kMarginCell) << row << "," << column;
      } else {
        // Inside the ring the low four bits are always zero; only the margin cells use them.
        EXPECT_EQ(grid.at(row, column) & 0x0F, 0) << row << "," << column;
      }
    }
  }
}

}  // namespace
