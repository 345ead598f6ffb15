// Writes one stored solution in place of a solution line: plain or
// run-length packed (optionally grouped and lower-cased), and split into
// indented lines of `width` characters when `width` is not 0.
#pragma once

#include <cstdint>
#include <string>

class c_Stream;

// `column` is the number of characters already on the current output line.
// Writes no final line break.
void writeSolution(c_Stream& out, const std::string& solution, bool packSolutions,
                   bool useGroups, bool lowerCase, int32_t width, int32_t column);
