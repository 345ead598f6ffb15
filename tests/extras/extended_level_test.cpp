#include "extras/extended_level.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace mirrorix::internal;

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

// Numbers separated by single commas, cut to 32 bits; the first other token
// ends the list, and each line's numbers are appended.
TEST(ExtendedLevel, PositionsAreTheLeadingNumbers) {
  const struct {
    const char* value;
    std::vector<int32_t> want;
  } cases[] = {
      {"3, 5,,7", {3, 5}},
      {"-1,4294967297 x 9", {-1, 1}},
      {"", {}},
      {"x 1", {}},
      {"12 13", {12, 13}},
      {"4,", {4}},
  };
  for (const auto& c : cases) {
    Level level;
    level.onPositions(c.value);
    EXPECT_EQ(level.positions, c.want) << c.value;
  }
  Level level;
  level.onPositions("1, 2");
  level.onPositions("3");
  EXPECT_EQ(level.positions, (std::vector<int32_t>{1, 2, 3}));
}

// A record that counts its destructions, so that a test sees deleting
// through the root class reach the most derived destructor.
class CountedLevel : public Level {
 public:
  explicit CountedLevel(int& destroyed) : destroyed_(destroyed) {}
  CountedLevel(const CountedLevel&) = delete;
  CountedLevel& operator=(const CountedLevel&) = delete;
  ~CountedLevel() override { ++destroyed_; }

 private:
  int& destroyed_;
};

// Destroyed through the root class, a record runs its own destructor once
// and releases everything it holds, the solution store included (leaks show
// under the sanitizer build).
TEST(ExtendedLevel, DestroysThroughTheRootClass) {
  int destroyed = 0;
  std::unique_ptr<c_Object> object;
  {
    auto level = std::make_unique<CountedLevel>(destroyed);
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
  EXPECT_EQ(destroyed, 0);
  object.reset();
  EXPECT_EQ(destroyed, 1);
}

}  // namespace
