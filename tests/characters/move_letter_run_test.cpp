// The wide and plain forms of the move-letter run give the same length on
// the same text, and it is the length of the text's leading move letters.
// Each text sits at the very end of a buffer of its own size, so that the
// sanitizers see a load past the text.
#include "characters/move_letter_run.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>

using namespace mirrorix::internal;

namespace {

void expectBothForms(const std::string& text) {
  const auto exact = std::make_unique<char[]>(text.size());
  std::memcpy(exact.get(), text.data(), text.size());
  size_t want = 0;
  while (want < text.size() && std::string_view("lurdLURD").find(text[want]) != std::string_view::npos) ++want;
  ASSERT_EQ(moveLetterRunPlain(exact.get(), text.size()), want) << "plain on \"" << text << '"';
#if defined(MIRRORIX_WIDE_MOVE_LETTER_RUN)
  ASSERT_EQ(moveLetterRunWide(exact.get(), text.size()), want) << "wide on \"" << text << '"';
#endif
  ASSERT_EQ(moveLetterRun(exact.get(), text.size()), want);
}

TEST(MoveLetterRun, EveryByteAtEveryPosition) {
  // Lengths around the block size; every byte value in every position of a
  // text of letters, where any letter-like byte ('l' ^ 0x20, 'l' + 1, ...)
  // or a carry between bytes would show.
  for (const size_t length : {0u, 1u, 15u, 16u, 17u, 31u, 32u, 33u, 47u, 70u}) {
    for (size_t position = 0; position < length; ++position) {
      for (int value = 0; value < 256; ++value) {
        std::string text(length, "lurdLURD"[position % 8]);
        text[position] = static_cast<char>(value);
        expectBothForms(text);
        if (HasFailure()) return;
      }
    }
    expectBothForms(std::string(length, 'U'));
  }
}

TEST(MoveLetterRun, RandomTexts) {
  std::mt19937 random(8);
  const std::string near = "lurdLURDlurdLURD0123()LUrd KMSTVlmtv";
  for (int round = 0; round < 20000 && !HasFailure(); ++round) {
    std::string text(random() % 80, 'l');
    for (char& ch : text) ch = random() % 30 == 0 ? near[random() % near.size()] : "lurdLURD"[random() % 8];
    expectBothForms(text);
  }
}

}  // namespace
