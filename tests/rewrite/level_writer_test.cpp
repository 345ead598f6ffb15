// The board writer reads each row of a turned board where it lies in the
// board's grid and packs each row as it draws it. That must give, byte for
// byte, what turning the grid, drawing it whole (drawBoardRows) and packing
// the whole text (packText) give. Checked on every board of the corpus under
// every transformation and packing style.
#include "rewrite/level_writer.h"

#include <gtest/gtest.h>

#include <string>

#include "geometry/grid_transforms.h"
#include "level/board_drawing.h"
#include "packing/move_text.h"
#include "extras/string_stream.h"
#include "support/corpus.h"
#include "support/level_reader.h"

using namespace mirrorix::internal;

namespace {

// The board drawn whole, packed at once (then CR LF) when `options` ask.
std::string drawnWhole(const BoardGrid& grid, const Options& options) {
  c_StringStream drawn;
  drawBoardRows(drawn, grid);
  std::string text = drawn.text();
  if (options.boards == mirrorix::BoardPacking::drawn) return text;
  packText(text, {.groups = options.groups ? Groups::yes : Groups::no,
                  .space = options.boards == mirrorix::BoardPacking::packedDash ? '-' : '_',
                  .rowSeparator = '|',
                  .letterCase = LetterCase::keep});
  return text + "\r\n";
}

std::string written(const c_SokobanLevel& level, mirrorix::Symmetry symmetry, const Options& options,
                    BoardDrawingRoom& room) {
  c_StringStream out;
  writeTransformedBoard(out, level, symmetry, options, room);
  return out.text();
}

TEST(WriteTransformedBoard, DrawsAndPacksRowByRowAsTheWholeBoard) {
  BoardDrawingRoom room;  // shared, as the rewrite pass shares it from board to board
  size_t boards = 0;
  for (const auto& path : testsupport::corpusFiles()) {
    c_StringStream input(testsupport::readFileBytes(path).c_str());
    for (const auto& level : testsupport::readLevels(input)) {
      if (level->board.empty()) continue;
      ++boards;
      for (const mirrorix::Symmetry symmetry : mirrorix::kAllSymmetries) {
        const int transformation = static_cast<int>(symmetry);
        const BoardGrid grid = transformGrid(level->board, transformation);
        for (const mirrorix::BoardPacking packing : {mirrorix::BoardPacking::drawn, mirrorix::BoardPacking::packedDash,
                                                     mirrorix::BoardPacking::packedUnderscore}) {
          // Groups only on some boards: their search costs far more than the packing.
          for (const bool groups : {false, boards % 16 == 0}) {
            const Options options{.symmetry = symmetry, .boards = packing, .groups = groups};
            ASSERT_EQ(written(*level, symmetry, options, room), drawnWhole(grid, options))
                << path << ", board " << boards << ", transformation " << transformation;
          }
        }
      }
    }
  }
  EXPECT_GE(boards, testsupport::corpusSize().boards);
}

TEST(WriteTransformedBoard, EmptyGridPacksToAnEmptyLine) {
  c_SqrSokobanLevel level;
  BoardDrawingRoom room;
  const Options options{.boards = mirrorix::BoardPacking::packedDash};
  EXPECT_EQ(written(level, mirrorix::Symmetry::identity, options, room), "\r\n");
}

}  // namespace
