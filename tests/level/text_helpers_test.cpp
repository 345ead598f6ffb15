/*
 * Table-driven checks of the text helpers: trimLeft strips leading spaces and tabs and returns the
 * count removed, trimRight strips trailing bytes of a given set, and toUpperAscii changes only
 * ASCII letters.
 */
#include "level/text_helpers.h"

#include <gtest/gtest.h>

#include <string>

using namespace mirrorix::internal;

namespace {

// The "\na" case shows that a newline stops the trim and is not removed.
TEST(TextHelpers, TrimLeft) {
  const struct {
    const char* in;
    size_t removed;
    const char* want;
  } cases[] = {
      {"", 0, ""},
      {" \t ", 3, ""},
      {"\t a b ", 2, "a b "},
      {"\na", 0, "\na"},
  };
  for (const auto& c : cases) {
    std::string text = c.in;
    EXPECT_EQ(trimLeft(text), c.removed) << c.in;
    EXPECT_EQ(text, c.want) << c.in;
  }
}

TEST(TextHelpers, TrimRight) {
  const struct {
    const char* in;
    const char* set;
    const char* want;
  } cases[] = {
      {"#   #  ", " ", "#   #"},
      {"  #.#-=_^ ", "-= _^", "  #.#"},
      {"----", "-= _^", ""},
      {"", " \t", ""},
      {"a \t", " \t", "a"},
  };
  for (const auto& c : cases) {
    std::string text = c.in;
    trimRight(text, c.set);
    EXPECT_EQ(text, c.want) << c.in;
  }
}

TEST(TextHelpers, ToUpperAsciiChangesOnlyLetters) {
  // The byte 0xe4 and '@', '[', '`', '{', which border the letter ranges, must come through
  // unchanged.
  std::string text = "Solution (1): az AZ 09 \xe4@[`{";
  toUpperAscii(text);
  EXPECT_EQ(text, "SOLUTION (1): AZ AZ 09 \xe4@[`{");
}

}  // namespace
