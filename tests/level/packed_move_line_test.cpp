#include "level/packed_move_line.h"

#include <gtest/gtest.h>

#include <cstdint>

using namespace mirrorix::internal;

namespace {

TEST(PackedMoveLine, MovesAreToldFromTextOfDigitsAndBrackets) {
  const struct {
    const char* text;
    uint32_t openBefore;
    bool moves;
    uint32_t openAfter;
  } cases[] = {
      {"3r2(lu)D", 0, true, 0},
      {"lurdLURD", 0, true, 0},
      {"2(l3(ud))", 0, true, 0},
      {"12R", 0, true, 0},
      {"2(lu", 0, true, 1},   // a group that a later line closes
      {"rd)3l", 1, true, 0},  // ... closed here
      {"d))", 2, true, 0},
      // Text that must stay text.
      {"1999", 0, false, 0},
      {"(3)", 0, false, 0},
      {"3", 0, false, 0},
      {"()", 0, false, 0},
      {"12 monkeys", 0, false, 0},
      {"", 0, false, 0},
      {"l3", 0, false, 0},    // a count that repeats nothing
      {"3)l", 1, false, 1},   // a count before ')'
      {"lu)", 0, false, 0},   // ')' without its '('
      {"d))", 1, false, 1},
      {"[lu]", 0, false, 0},  // only round brackets group moves in a file
      {"lurdx", 0, false, 0},
  };
  for (const auto& c : cases) {
    uint32_t open = c.openBefore;
    EXPECT_EQ(readsAsPackedMoves(c.text, open), c.moves) << c.text;
    EXPECT_EQ(open, c.openAfter) << c.text;
  }
}

}  // namespace
