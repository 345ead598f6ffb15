/*
 * Tests the eight grid transformations, numbered 0 to 7, against a reference built from three
 * primitives: transpose, reverse row order and reverse each row. numbered gives every cell a
 * distinct value so each cell's destination can be traced. lopsidedBoard is a real board with a
 * margin and no symmetry of its own, so a wrong transformation cannot match by chance. sampleGrids
 * adds wide, one-row, one-column, one-cell, 16 by 16 and empty grids, which catch mistakes with
 * degenerate sizes.
 */
#include "geometry/grid_transforms.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "geometry/sqr_sokoban_level.h"

using namespace mirrorix::internal;

namespace {

// Cells numbered 0, 1, 2, ... row after row, so every cell can be traced.
BoardGrid numbered(int32_t width, int32_t height) {
  BoardGrid grid;
  grid.width = width;
  grid.height = height;
  // The values wrap above 255; the largest sample, 16 by 16, uses exactly 0 to 255, so every cell
  // stays distinct.
  for (int32_t i = 0; i < width * height; ++i) grid.cells.push_back(static_cast<uint8_t>(i));
  return grid;
}

// A real board with no symmetry of its own.
BoardGrid lopsidedBoard() {
  c_SqrSokobanLevel level;
  level.setBoard({"#####", "#@ $.##", "#  *  #", "#######"});
  return level.board;
}

std::vector<BoardGrid> sampleGrids() {
  return {numbered(4, 3), numbered(5, 1), numbered(1, 4), numbered(1, 1), numbered(16, 16),
          BoardGrid{}, lopsidedBoard()};
}

std::string shape(const BoardGrid& grid) {
  return std::to_string(grid.width) + "x" + std::to_string(grid.height);
}

// The definition of a transformation number: transpose (above 3) first, then
// bit 0, then bit 1, each step on the result of the one before.
BoardGrid composed(const BoardGrid& grid, int transformation) {
  // For example, 5 is transpose then reverse row order, 6 is transpose then reverse each row, and
  // 3 is both flips with no transpose.
  BoardGrid result = grid;
  if (transformation > 3) result = transposeGrid(result);
  if ((transformation & 1) != 0) result = reverseRowOrder(result);
  if ((transformation & 2) != 0) result = reverseEachRow(result);
  return result;
}

TEST(GridTransforms, EachPrimitiveTwiceGivesBackTheSource) {
  const struct {
    const char* name;
    std::function<BoardGrid(const BoardGrid&)> apply;
  } primitives[] = {{"transposeGrid", transposeGrid},
                    {"reverseRowOrder", reverseRowOrder},
                    {"reverseEachRow", reverseEachRow}};
  for (const auto& primitive : primitives) {
    for (const BoardGrid& grid : sampleGrids()) {
      EXPECT_EQ(primitive.apply(primitive.apply(grid)), grid) << primitive.name << " on " << shape(grid);
    }
  }
}

TEST(GridTransforms, EveryCellGoesWhereTheNumberSays) {
  const int32_t height = 3;
  const int32_t width = 5;
  const struct {
    int transformation;
    int32_t rows, columns;  // size of the result
    std::function<std::pair<int32_t, int32_t>(int32_t, int32_t)> to;
  } cases[] = {
      {0, height, width, [](int32_t r, int32_t c) { return std::pair{r, c}; }},
      {1, height, width, [](int32_t r, int32_t c) { return std::pair{height - 1 - r, c}; }},
      {2, height, width, [](int32_t r, int32_t c) { return std::pair{r, width - 1 - c}; }},
      {3, height, width, [](int32_t r, int32_t c) { return std::pair{height - 1 - r, width - 1 - c}; }},
      {4, width, height, [](int32_t r, int32_t c) { return std::pair{c, r}; }},
      {5, width, height, [](int32_t r, int32_t c) { return std::pair{width - 1 - c, r}; }},
      {6, width, height, [](int32_t r, int32_t c) { return std::pair{c, height - 1 - r}; }},
      {7, width, height, [](int32_t r, int32_t c) { return std::pair{width - 1 - c, height - 1 - r}; }},
  };
  // The source is 5 wide and 3 high; under number 5, cell (r, c) lands at (4 - c, r), so (0, 0)
  // goes to (4, 0) in the 3-wide, 5-high result.
  const BoardGrid source = numbered(width, height);
  for (const auto& c : cases) {
    // transformGrid and the composition are checked against the same map, so they must also agree
    // with each other.
    for (const BoardGrid& got : {transformGrid(source, c.transformation), composed(source, c.transformation)}) {
      ASSERT_EQ(got.height, c.rows) << "number " << c.transformation;
      ASSERT_EQ(got.width, c.columns) << "number " << c.transformation;
      ASSERT_EQ(got.cells.size(), source.cells.size());
      for (int32_t r = 0; r < height; ++r) {
        for (int32_t col = 0; col < width; ++col) {
          const auto [toRow, toColumn] = c.to(r, col);
          EXPECT_EQ(got.at(toRow, toColumn), source.at(r, col))
              << "number " << c.transformation << ", cell " << r << "," << col;
        }
      }
    }
  }
}

TEST(GridTransforms, OnePassEqualsTheComposition) {
  for (const BoardGrid& grid : sampleGrids()) {
    for (int t = 0; t < 8; ++t) {
      EXPECT_EQ(transformGrid(grid, t), composed(grid, t)) << "number " << t << " on " << shape(grid);
    }
  }
}

TEST(GridTransforms, InversePairs) {
  // 1, 2, 3, 4 and 7 undo themselves; 5 and 6 undo each other.
  const int inverse[8] = {0, 1, 2, 3, 4, 6, 5, 7};
  for (const BoardGrid& grid : sampleGrids()) {
    for (int t = 0; t < 8; ++t) {
      EXPECT_EQ(transformGrid(transformGrid(grid, t), inverse[t]), grid) << "number " << t << " on " << shape(grid);
    }
  }
}

TEST(GridTransforms, HalfTurnIsBothFlipsInEitherOrder) {
  for (const BoardGrid& grid : sampleGrids()) {
    const BoardGrid halfTurn = transformGrid(grid, 3);
    EXPECT_EQ(halfTurn, reverseEachRow(reverseRowOrder(grid))) << shape(grid);
    EXPECT_EQ(halfTurn, reverseRowOrder(reverseEachRow(grid))) << shape(grid);
  }
}

TEST(GridTransforms, TransposeComesFirst) {
  const BoardGrid grid = lopsidedBoard();
  // 5 and 6 differ only in whether the flip comes after or before the transpose; the two
  // inequalities show that order matters on this asymmetric board.
  EXPECT_EQ(reverseRowOrder(transposeGrid(grid)), transformGrid(grid, 5));
  EXPECT_EQ(transposeGrid(reverseRowOrder(grid)), transformGrid(grid, 6));
  EXPECT_NE(transposeGrid(reverseRowOrder(grid)), reverseRowOrder(transposeGrid(grid)));
  EXPECT_NE(transposeGrid(reverseEachRow(grid)), reverseEachRow(transposeGrid(grid)));
}

TEST(GridTransforms, QuarterTurnsAndDiagonalsSwapTheSize) {
  const BoardGrid grid = numbered(9, 7);  // a board of 7 x 5 with its margin
  for (int t = 0; t < 8; ++t) {
    const BoardGrid got = transformGrid(grid, t);
    // Numbers above 3 include the transpose and swap the sizes, so the 9 by 7 grid becomes 7 by 9.
    EXPECT_EQ(got.width, t > 3 ? 7 : 9) << "number " << t;
    EXPECT_EQ(got.height, t > 3 ? 9 : 7) << "number " << t;
  }
}

TEST(GridTransforms, MarginsStayMarginsAndCornersStayCorners) {
  const BoardGrid board = lopsidedBoard();
  for (int t = 0; t < 8; ++t) {
    const BoardGrid got = transformGrid(board, t);
    for (int32_t row = 0; row < got.height; ++row) {
      for (int32_t column = 0; column < got.width; ++column) {
        const bool ring = row == 0 || column == 0 || row == got.height - 1 || column == got.width - 1;
        // The comparison works both ways: a margin cell must appear on every ring cell and on no
        // inner cell, under every number.
        EXPECT_EQ(got.at(row, column) == kMarginCell, ring) << "number " << t << ", cell " << row << "," << column;
      }
    }
  }
}

TEST(GridTransforms, OneRowGrid) {
  const BoardGrid row = numbered(5, 1);
  // With a single row, reversing the row order changes nothing.
  EXPECT_EQ(reverseRowOrder(row), row);
  const BoardGrid column = transposeGrid(row);
  EXPECT_EQ(column.width, 1);
  EXPECT_EQ(column.height, 5);
  // Cells are stored row by row, so the one column produced by the transpose holds the same cells
  // in the same order.
  EXPECT_EQ(column.cells, row.cells);
}

}  // namespace
