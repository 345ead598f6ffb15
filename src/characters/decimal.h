// Writing counts in decimal as level files hold them: ASCII digits '0' to
// '9', no sign, no leading zeros, whatever the locale. The packers write
// their repeat counts with it, straight into the text they pack.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace mirrorix::internal {

// How many digits `value` has in decimal: 1 for 0, 20 for the largest value.
[[nodiscard]] constexpr size_t decimalDigits(uint64_t value) {
  size_t digits = 1;
  for (; value >= 10; value /= 10) ++digits;
  return digits;
}

// Room for any count, so that a buffer of this size never overflows.
inline constexpr size_t kMaxDecimalDigits = decimalDigits(UINT64_MAX);

// Writes `value` in decimal at `out`, which must have room for
// decimalDigits(value) bytes; writes no NUL. Returns the end of the digits.
constexpr char* writeDecimal(char* out, uint64_t value) {
  char* const end = out + decimalDigits(value);
  char* digit = end;
  do {
    *--digit = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  return end;
}

// Appends `value` in decimal to `text`.
inline void appendDecimal(std::string& text, uint64_t value) {
  char digits[kMaxDecimalDigits];
  text.append(digits, writeDecimal(digits, value));
}

}  // namespace mirrorix::internal
