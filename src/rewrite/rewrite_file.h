// The rewrite of one level file, in one forward pass: the level reader
// classifies each line as it is read, and every line goes to the output as
// soon as its fate is decided. A level's board comes out in place of its
// rows, each solution in place of its first line (continuation lines are
// absorbed), and every other line unchanged (tabs expanded, CR LF line ends).
// Memory holds only the lines still open: the rows of the board being read,
// the solution being read, and, after a board that ends in floor rows, the
// lines that follow it until a line decides whether those rows belong to the
// board (such lines hold floor characters only; runs of equal lines are
// kept once with a count).
#pragma once

#include <cstdint>

#include "mirrorix/options.h"

namespace mirrorix::internal {

using mirrorix::Options;

class c_Stream;
class c_TextStream;

// Whether every read of the input succeeded, or one failed and ended the
// input early (what was read is rewritten all the same).
enum class ReadOutcome : uint8_t { complete, failed };

// Rewrites all of `input` onto `output`, in one forward pass that never
// seeks: files, pipes and memory alike. A UTF-8 byte-order mark that opens
// the input is written out first, unchanged.
[[nodiscard]] ReadOutcome rewriteLevels(c_Stream& input, c_Stream& output, const Options& options);

// The same for a text in memory, read in place.
void rewriteText(std::string_view text, c_Stream& output, const Options& options);

// The same for a text stream; a read error sets `input.readFailed()`.
void rewriteFile(c_TextStream& input, c_Stream& output, const Options& options);

}  // namespace mirrorix::internal
