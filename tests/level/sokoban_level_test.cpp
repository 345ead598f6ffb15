/*
 * Checks that a new level record starts with zero board lines and size, an unset mouse flag and
 * empty texts and lists, and that the base class's header-key hook sets nothing.
 */
#include "level/sokoban_level.h"

#include <gtest/gtest.h>

#include "recording_level.h"

using namespace mirrorix::internal;

namespace {

TEST(SokobanLevel, NewRecordIsEmpty) {
  const RecordingLevel level;
  EXPECT_EQ(level.boardFirstLine, 0u);
  EXPECT_EQ(level.boardLastLine, 0u);
  EXPECT_EQ(level.mouseFlag, MouseSetting::unset);
  EXPECT_EQ(level.board.width, 0);
  EXPECT_EQ(level.board.height, 0);
  EXPECT_TRUE(level.board.empty());
  EXPECT_TRUE(level.author.empty() && level.title.empty() && level.collection.empty());
  EXPECT_TRUE(level.solutions.empty() && level.solutionLines.empty() && level.positions.empty());
}

TEST(SokobanLevel, OnHeaderKeyDoesNothing) {
  RecordingLevel level;
  // Calls the base version directly, past RecordingLevel's override that stores keys in otherKeys.
  level.c_SokobanLevel::onHeaderKey("TITLE", "x");
  EXPECT_TRUE(level.title.empty());
}

}  // namespace
