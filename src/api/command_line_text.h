// The fixed lines of the command line's messages: the banner that opens
// every run and the usage text written when there is no argument.
#pragma once

#include <span>
#include <string_view>

namespace mirrorix::internal {

// The program's name and version, the first line of every run.
extern const std::string_view kBanner;

// The usage text, a line each, in the order written.
std::span<const std::string_view> usageLines();

}  // namespace mirrorix::internal
