// The rows of a board written in braces ({"#####", "#@$.#", ...}) as the
// span the functions of the interface take.
#pragma once

#include <initializer_list>
#include <span>
#include <string_view>

namespace mirrorix::internal {

inline std::span<const std::string_view> rowSpan(std::initializer_list<std::string_view> rows) {
  return {rows.begin(), rows.size()};
}

}  // namespace mirrorix::internal
