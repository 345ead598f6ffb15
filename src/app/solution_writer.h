// Writes one stored solution in place of a solution line: plain or
// run-length packed (optionally grouped and lower-cased), and split into
// indented lines of the width of `options` when it is not 0.
#pragma once

#include <cstdint>
#include <string>

#include "app/options.h"

class c_Stream;

// `column` is the number of characters already on the current output line.
// Writes no final line break.
void writeSolution(c_Stream& out, const std::string& solution, const Options& options, int32_t column);
