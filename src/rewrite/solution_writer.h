// Writes one stored solution in place of a solution line: plain or
// run-length packed (optionally grouped and lower-cased), and split into
// indented lines of the width of `options` when it is not 0.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "mirrorix/options.h"

namespace mirrorix::internal {

using mirrorix::Options;

class c_Stream;

// Room writeSolution packs and splits in, kept from solution to solution by
// a caller that writes many.
struct SolutionText {
  std::string packed;
  std::string split;
};

// `column` is the number of characters already on the current output line.
// Writes no final line break.
void writeSolution(c_Stream& out, const std::string& solution, const Options& options, int32_t column);
void writeSolution(c_Stream& out, std::string_view solution, const Options& options, int32_t column,
                   SolutionText& room);

}  // namespace mirrorix::internal
