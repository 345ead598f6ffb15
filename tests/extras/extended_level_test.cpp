#include "extras/extended_level.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

class Level : public ExtendedLevel {
 public:
  void setBoard(const std::vector<std::string>&) override {}
  void transformSolution(std::string&, int) const override {}
};

TEST(ExtendedLevel, NewRecordHasAnEmptyStore) {
  const Level level;
  EXPECT_TRUE(level.fileInfo.empty());
  EXPECT_TRUE(level.positions.empty());
}

// Destroyed through the root class, a record releases everything it holds,
// the solution store included (leaks show under the sanitizer build).
TEST(ExtendedLevel, DestroysThroughTheRootClass) {
  std::unique_ptr<c_Object> object;
  {
    auto level = std::make_unique<Level>();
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

}  // namespace
