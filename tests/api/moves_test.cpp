// Move texts and boards as plain values: each function against what the
// command line writes for the same text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mirrorix/mirrorix.h"

namespace {

using mirrorix::LetterCase;
using mirrorix::Symmetry;

TEST(MoveTexts, PackUnpackGroupAndSplit) {
  EXPECT_EQ(mirrorix::packRuns("lllluRRRRd"), "4lu4Rd");
  EXPECT_EQ(mirrorix::packRuns("llll uRRRR\r\nd", LetterCase::lower), "4lu4rd");
  EXPECT_EQ(mirrorix::packRuns(""), "");
  EXPECT_EQ(mirrorix::unpackMoves("3(uL)2r"), "uLuLuLrr");
  EXPECT_EQ(mirrorix::unpackMoves("2[lu]d"), "lulud");
  EXPECT_EQ(mirrorix::unpackMoves("2(lu)d)rrr"), "lulud");  // a stray ')' ends the moves
  EXPECT_EQ(mirrorix::packGroups("uLuLuL"), "3(uL)");
  EXPECT_EQ(mirrorix::splitMoves("lurdLURDlurdLURD", 10), "lurdLURDlu\r\n  rdLURD");
  EXPECT_EQ(mirrorix::splitMoves("lurdLURDlurdLURD", 14, 4), "lurd\r\n  LURDlurdLURD");
  EXPECT_EQ(mirrorix::splitMoves("5l12Ru", 2), "5l\r\n  12R\r\n  u");  // a count stays with its move
  EXPECT_EQ(mirrorix::splitMoves("lurd", 0), "lurd");
  EXPECT_EQ(mirrorix::splitMoves("lurd", 4294967295u), "lurd");
}

TEST(MoveTexts, UnpackingRefusesTextsThatStandForMoreThan16MillionMoves) {
  // Each is a few bytes; unpacked, each would fill gigabytes.
  for (const char* hostile : {"999999999L", "9(9(9(9(9(9(9(9(9(lu)))))))))", "4096(4096(lu)", "99999999999(l)d)r"}) {
    EXPECT_THROW(static_cast<void>(mirrorix::unpackMoves(hostile)), mirrorix::Error) << hostile;
  }
  EXPECT_EQ(mirrorix::unpackMoves("16777216l").size(), 16777216U);  // the most it makes
  EXPECT_EQ(mirrorix::unpackMoves(")999999999L"), "");  // nothing before the stray ')' to unpack
}

TEST(MoveTexts, TransformMovesTurnsLettersOnly) {
  EXPECT_EQ(mirrorix::transformMoves("luRD3(lu)", Symmetry::rotateLeft), "dlUR3(dl)");
  EXPECT_EQ(mirrorix::transformMoves("lurdLURD", Symmetry::flipTopBottom), "ldruLDRU");
  EXPECT_EQ(mirrorix::transformMoves("lurd", Symmetry::identity), "lurd");
  EXPECT_EQ(mirrorix::transformMoves("", Symmetry::transpose), "");
}

TEST(Boards, PackedAsTheCommandLinePacksThem) {
  const std::vector<std::string_view> rows = {"#####", "#@$.#", "#   #", "#####"};
  EXPECT_EQ(mirrorix::packBoard(rows, Symmetry::identity, mirrorix::BoardPacking::packedDash), "5#|#@$.#|#3-#|5#");
  EXPECT_EQ(mirrorix::packBoard(rows, Symmetry::flipLeftRight, mirrorix::BoardPacking::packedUnderscore),
            "5#|#.$@#|#3_#|5#");
  EXPECT_EQ(mirrorix::packBoard(rows, Symmetry::identity, mirrorix::BoardPacking::drawn),
            "#####\r\n#@$.#\r\n#   #\r\n#####");
  EXPECT_TRUE(mirrorix::transformBoard(std::vector<std::string_view>{}, Symmetry::rotate180).empty());
  EXPECT_TRUE(mirrorix::transformBoard({"", ""}, Symmetry::rotate180).empty());
  EXPECT_EQ(mirrorix::transformBoard({"", "   "}, Symmetry::rotate180), std::vector<std::string>{"-  "});
  // Indentation and ragged rows are read as the command line reads them.
  EXPECT_EQ(mirrorix::transformBoard({"  ###", "  #@#", "  #$###", "  #. #", "  ####"}, Symmetry::identity),
            (std::vector<std::string>{"###  ", "#@#  ", "#$###", "#. # ", "#### "}));
}

// The rows of a level as the range gives them hold the floor at their ends
// and may have floor rows around them; the command line draws neither.
TEST(Boards, FloorAtTheEndsOfRowsAndAroundTheBoardIsNotDrawn) {
  const std::vector<std::string> board = {"#####", "#@$.#", "#####"};
  EXPECT_EQ(mirrorix::transformBoard({"#####   ", "#@$.#  ", "#####"}, Symmetry::identity), board);
  EXPECT_EQ(mirrorix::transformBoard({"#####---", "#@$.#__", "#####=^ "}, Symmetry::identity), board);
  EXPECT_EQ(mirrorix::transformBoard({"-----", "  #####  ", "  #@$.#", "  #####", "_____", "   "}, Symmetry::identity),
            board);
  EXPECT_EQ(mirrorix::transformBoard({"#####", "#@$.#", "---------", "#####"}, Symmetry::identity),
            (std::vector<std::string>{"#####", "#@$.#", "-    ", "#####"}));
  EXPECT_EQ(mirrorix::transformBoard({"#####   ", "#@$.#", "#####"}, Symmetry::transpose),
            (std::vector<std::string>{"###", "#@#", "#$#", "#.#", "###"}));
  EXPECT_EQ(mirrorix::packBoard(std::vector<std::string_view>{"#####  ", "#@$.#  ", "#####  "}, Symmetry::identity,
                                mirrorix::BoardPacking::packedDash),
            "5#|#@$.#|5#");
}

}  // namespace
