// Small byte-string helpers shared by the parser and the rewrite pass.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace mirrorix::internal {

inline constexpr std::string_view kBlanks = " \t";

// Removes spaces and tabs from the start of `text`; returns how many.
size_t trimLeft(std::string& text);
// Removes characters of `set` from the end of `text`.
void trimRight(std::string& text, std::string_view set);
// Changes a to z into A to Z in place; every other byte stays.
void toUpperAscii(std::string& text);

}  // namespace mirrorix::internal
