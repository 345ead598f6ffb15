// ASCII letter case as level files and the command line use it: only the
// bytes 'A' to 'Z' and 'a' to 'z' have a case; every other byte, including
// bytes above 127, is its own upper and lower case, whatever the locale.
// Option names are compared with it, header keys upper-cased and packed
// moves lower-cased.
#pragma once

#include <cstddef>
#include <string_view>

namespace mirrorix::internal {

[[nodiscard]] constexpr bool isUpperAscii(char ch) { return ch >= 'A' && ch <= 'Z'; }
[[nodiscard]] constexpr bool isLowerAscii(char ch) { return ch >= 'a' && ch <= 'z'; }

// 'A' to 'Z' become 'a' to 'z'; every other byte stays.
[[nodiscard]] constexpr char toLowerAscii(char ch) {
  return isUpperAscii(ch) ? static_cast<char>(ch - 'A' + 'a') : ch;
}

// 'a' to 'z' become 'A' to 'Z'; every other byte stays.
[[nodiscard]] constexpr char toUpperAscii(char ch) {
  return isLowerAscii(ch) ? static_cast<char>(ch - 'a' + 'A') : ch;
}

// Whether `a` and `b` have the same bytes but for the case of ASCII letters.
// Texts of different lengths never match; two empty texts do.
[[nodiscard]] constexpr bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (toLowerAscii(a[i]) != toLowerAscii(b[i])) return false;
  }
  return true;
}

}  // namespace mirrorix::internal
