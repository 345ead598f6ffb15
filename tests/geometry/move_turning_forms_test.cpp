// The plain and wide forms of move turning must turn every text alike under
// every symmetry: the wide form turns blocks of 16 move letters at once and
// looks up the bytes of any other block and of the tail, so a byte that is
// not lurdLURD (a letter of another set, a digit, a byte with bit 7 set, a
// neighbour of a letter by the case bit) at any position is where the two
// could part.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "geometry/sqr_sokoban_level.h"

using namespace mirrorix::internal;

namespace {

void expectFormsAgree(const std::string& text) {
  for (const mirrorix::Symmetry symmetry : mirrorix::kAllSymmetries) {
    std::string plain = text;
    transformMoveTextPlain(plain, symmetry);
    std::string chosen = text;
    transformMoveText(chosen, symmetry);
    ASSERT_EQ(chosen, plain) << "symmetry " << static_cast<int>(symmetry) << " text: " << text;
#if defined(MIRRORIX_WIDE_MOVE_TURNING)
    std::string wide = text;
    transformMoveTextWide(wide, symmetry);
    ASSERT_EQ(wide, plain) << "symmetry " << static_cast<int>(symmetry) << " text: " << text;
#endif
  }
}

TEST(MoveTurningForms, WholeBlocksOfLettersTurn) {
  // Three whole blocks and a tail; each row reversed swaps left and right.
  std::string text;
  std::string want;
  for (int i = 0; i < 7; ++i) {
    text += "lurdLURD";
    want += "ruldRULD";
  }
  std::string turned = text;
  transformMoveText(turned, mirrorix::Symmetry::flipLeftRight);
  EXPECT_EQ(turned, want);
  expectFormsAgree(text);
}

TEST(MoveTurningForms, EveryByteValueAtEveryPosition) {
  for (const size_t size : {size_t{15}, size_t{16}, size_t{35}}) {
    for (const char neighbour : {'l', 'D', 'u'}) {
      for (size_t position = 0; position < size; ++position) {
        for (int value = 0; value < 256; ++value) {
          std::string text(size, neighbour);
          text[position] = static_cast<char>(value);
          expectFormsAgree(text);
          if (HasFailure()) return;
        }
      }
    }
  }
}

TEST(MoveTurningForms, RandomTexts) {
  std::mt19937 random(3317);
  const std::string letters = "lurdLURD";
  const std::string others = "awszAWSZftgvFTGVjikmJIKM0123456789()\r\n \x80\xec\xf5\xff\x4c\x6c";
  for (int round = 0; round < 3000 && !HasFailure(); ++round) {
    std::string text(random() % 100, 'l');
    for (char& ch : text) {
      ch = random() % 50 == 0 ? others[random() % others.size()] : letters[random() % letters.size()];
    }
    expectFormsAgree(text);
  }
}

}  // namespace
