// Decimal digits as level files and the command line write them: the ASCII
// bytes '0' to '9', whatever the locale. Repeat counts of packed moves,
// numbers in header values and widths on the command line are read with it.
#pragma once

#include <string_view>

namespace mirrorix::internal {

inline constexpr std::string_view kDigits = "0123456789";

constexpr bool isDigit(char ch) { return ch >= '0' && ch <= '9'; }

}  // namespace mirrorix::internal
