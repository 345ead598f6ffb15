#include "level/sokoban_level.h"

#include <gtest/gtest.h>

#include <memory>

#include "recording_level.h"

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
  EXPECT_TRUE(level.fileInfo.empty());
}

// Destroyed through the root class, a record releases everything it holds,
// the solution store included (leaks show under the sanitizer build).
TEST(SokobanLevel, DestroysThroughTheRootClass) {
  std::unique_ptr<c_Object> object;
  {
    auto level = std::make_unique<RecordingLevel>();
    level->board.width = 3;
    level->board.height = 3;
    level->board.cells.assign(9, kMarginCell);
    level->solutions = {"lurd"};
    level->solutionLines = {7};
    level->title = "a title long enough to need its own memory";
    auto shared = new c_SolutionObject{2, nullptr, "uu"};
    auto derived = new c_SolutionObject{1, shared, "dd"};
    level->fileInfo.groups.push_back({derived});
    level->fileInfo.ownedSolutions.emplace_back(shared);
    object = std::move(level);
  }
  object.reset();
  SUCCEED();
}

TEST(SokobanLevel, OnHeaderKeyDoesNothing) {
  RecordingLevel level;
  level.c_SokobanLevel::onHeaderKey("TITLE", "x");
  EXPECT_TRUE(level.title.empty());
}

}  // namespace
