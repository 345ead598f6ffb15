/*
 * Checks the ASCII case helpers over all 256 byte values: only A to Z and a to z change, by 32.
 * Comparing while ignoring case pairs only those letters, not other bytes 32 apart, and strings of
 * different lengths never match.
 */
#include "characters/ascii_case.h"

#include <gtest/gtest.h>

using namespace mirrorix::internal;

namespace {

TEST(AsciiCase, FoldsOnlyTheAsciiLetters) {
  for (int byte = 0; byte < 256; ++byte) {
    // Bytes from 128 up may give a negative char, and they must still come back unchanged.
    const auto ch = static_cast<char>(byte);
    const bool upper = byte >= 'A' && byte <= 'Z';
    const bool lower = byte >= 'a' && byte <= 'z';
    EXPECT_EQ(toLowerAscii(ch), upper ? static_cast<char>(byte + 32) : ch) << byte;
    EXPECT_EQ(toUpperAscii(ch), lower ? static_cast<char>(byte - 32) : ch) << byte;
  }
}

TEST(AsciiCase, ComparesIgnoringLetterCase) {
  const struct {
    const char* a;
    const char* b;
    bool equal;
  } cases[] = {
      {"group", "group", true},
      {"group", "GROUP", true},
      {"Group", "gROUp", true},
      {"", "", true},
      {"group", "groups", false},
      {"group", "", false},
      {"grou", "group", false},
      // Bytes 32 apart that are not letters are not a letter case pair.
      {"@", "`", false},
      {"[", "{", false},
      {"\xC4", "\xE4", false},
  };
  for (const auto& c : cases) {
    // Each pair is tried both ways round, so the comparison must not depend on argument order.
    EXPECT_EQ(equalsIgnoringAsciiCase(c.a, c.b), c.equal) << c.a << " ~ " << c.b;
    EXPECT_EQ(equalsIgnoringAsciiCase(c.b, c.a), c.equal) << c.b << " ~ " << c.a;
  }
}

}  // namespace
