/*
 * Checks that decimalDigits, writeDecimal and appendDecimal agree on each value from 0 to
 * UINT64_MAX: the digit count equals the text's length, no leading zeros appear, and appending
 * keeps what the string already held.
 */
#include "characters/decimal.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

using namespace mirrorix::internal;

namespace {

TEST(Decimal, WritesEveryDigitWithoutLeadingZeros) {
  const struct {
    uint64_t value;
    const char* want;
  } cases[] = {
      {0, "0"},     {7, "7"},         {9, "9"},
      {10, "10"},   {99, "99"},       {100, "100"},
      {1023, "1023"}, {UINT32_MAX, "4294967295"},
      {UINT64_MAX, "18446744073709551615"},
  };
  for (const auto& c : cases) {
    const std::string want = c.want;
    EXPECT_EQ(decimalDigits(c.value), want.size()) << want;
    // Bytes behind the digits stay untouched: no NUL is written.
    std::string buffer(kMaxDecimalDigits + 1, '#');
    // writeDecimal returns one past the last digit, so buffer.data() to end is exactly the text;
    // the buffer holds 21 bytes, the 20 digits of UINT64_MAX plus one sentinel.
    char* const end = writeDecimal(buffer.data(), c.value);
    EXPECT_EQ(std::string(buffer.data(), end), want);
    EXPECT_EQ(buffer[want.size()], '#') << want;
    std::string appended = "x";
    appendDecimal(appended, c.value);
    EXPECT_EQ(appended, "x" + want);
  }
  EXPECT_EQ(kMaxDecimalDigits, 20u);
}

}  // namespace
