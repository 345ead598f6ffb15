// RowBoard draws a board straight from its rows; it must draw exactly what
// the grid path draws, on every corpus board and on the awkward shapes
// (where the turned grid read in place is checked too).
#include "geometry/row_board.h"
#include "geometry/transformation_number.h"

#include <gtest/gtest.h>

#include <string>

#include "geometry/sqr_sokoban_level.h"
#include "level/level_reader.h"
#include "extras/string_stream.h"
#include "support/corpus.h"
#include "support/row_board_check.h"

using namespace mirrorix::internal;

namespace {

// Checks every board of a file as the reader hands it on, rows and all.
class RowBoardChecker : public LevelSink {
 public:
  void copyLine(std::string_view) override {}
  void board(c_SokobanLevel&, const BoardRows& rows) override {
    ++boards;
    for (int transformation = 0; transformation < 4; ++transformation) {
      ASSERT_EQ(testsupport::rowBoardDifference(rows, transformation), "")
          << "board " << boards << ", transformation " << transformation;
    }
  }
  void solution(c_SokobanLevel&, std::string_view, std::string&) override {}
  size_t boards = 0;
};

TEST(RowBoard, DrawsEveryCorpusBoardAsTheGridPath) {
  size_t boards = 0;
  for (const auto& path : testsupport::corpusFiles()) {
    c_StringStream input(testsupport::readFileBytes(path).c_str());
    c_SqrSokobanLevel level;
    c_SqrSokobanLevel fileRecord;
    LevelReader reader(input, level, fileRecord, {.gridBuild = GridBuild::bySink});
    RowBoardChecker checker;
    reader.readAll(checker);
    boards += checker.boards;
  }
  EXPECT_GE(boards, testsupport::corpusSize().boards);
}

TEST(RowBoard, DrawsRowsAsTheParserReadsThem) {
  // The parser marks rows of spaces and standard letters, which are then
  // copied rather than drawn letter by letter: floor characters and
  // alternative letters anywhere in a row, indentation included, must
  // keep it unmarked.
  const char* const texts[] = {
      "#####\n-#@$#\n--###\n",
      "  ####\n _#.@#\n=^#$ #\n  ####\n",
      "#####\n#@$.#\n#-  #\n#__b#\n#####\n",
      "   ####\n   #@.#\n   #$ #\n   ####\n",
  };
  for (const char* text : texts) {
    c_StringStream input(text);
    c_SqrSokobanLevel level;
    c_SqrSokobanLevel fileRecord;
    LevelReader reader(input, level, fileRecord, {.gridBuild = GridBuild::bySink});
    RowBoardChecker checker;
    reader.readAll(checker);
    EXPECT_EQ(checker.boards, 1u) << text;
  }
}

TEST(RowBoard, DrawsAwkwardShapesAsTheGridPath) {
  const char* const shapes[] = {
      "#####\n#@$.#\n#####",
      "   ####\n  ##  #\n ##   ####\n#@$.*+ #",       // indented, ragged
      "\t#####\n\t#@ .#",                             // a tab is content
      "--####\n__#  #\n==####",                       // every indentation letter
      "#\n-\n#",                                      // a floor row inside
      "  #H#\n  WaB\n  wbpmPMxo",                     // alternative letters
      "####  \n#  #  \n####  ",                       // floor at the row ends
      "^^##\n#^@#\n####",                             // '^' is floor, not indentation
      "  \n  #\n#",                                   // first row without content
      "#",
      "",
  };
  for (const char* shape : shapes) {
    BoardRows rows;
    testsupport::addRowsOf(shape, rows);
    for (int transformation = 0; transformation < 8; ++transformation) {
      if (RowBoard::keepsRows(symmetryOfNumber(transformation))) {
        EXPECT_EQ(testsupport::rowBoardDifference(rows, transformation), "")
            << "rows:\n" << shape << "\ntransformation " << transformation;
      }
      // The board writer's other fast path, the turned grid read in place.
      EXPECT_EQ(testsupport::turnedDrawingDifference(rows, transformation), "")
          << "rows:\n" << shape << "\ntransformation " << transformation;
    }
  }
}

TEST(RowBoard, DrawsEveryByteAsTheGridPath) {
  // Every byte value a row may hold, at every offset from the row's start
  // up to 16, beside runs of standard letters and floor.
  std::string text;
  for (int shift = 0; shift < 17; ++shift) {
    std::string row = "#" + std::string(static_cast<size_t>(shift), '$');
    for (int byte = 1; byte < 256; ++byte) {
      if (byte != '\n') row += static_cast<char>(byte);
      if (byte % 40 == 0) row += "#-.*@+_=^ $";
    }
    text += row + "#\n";
  }
  text += "#";
  BoardRows rows;
  testsupport::addRowsOf(text, rows);
  for (int transformation = 0; transformation < 4; ++transformation) {
    EXPECT_EQ(testsupport::rowBoardDifference(rows, transformation), "") << "transformation " << transformation;
  }
}

TEST(RowBoard, KeepsRowsOnlyWithoutTranspose) {
  for (int transformation = 0; transformation < 8; ++transformation) {
    EXPECT_EQ(RowBoard::keepsRows(symmetryOfNumber(transformation)), transformation < 4) << transformation;
  }
}

}  // namespace
