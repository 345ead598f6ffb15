// The part each line of a level file plays in a rewrite, found with the
// tool's own parser: board rows are replaced by the emitted board, solution
// lines keep their prefix and get the rewritten solution, continuation lines
// are absorbed, and every other line must come out exactly as it went in.
// Used by the corpus and nothing-lost property tests and by the rewrite
// fuzzer, so it depends on the project's libraries only (no GoogleTest).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "mirrorix/options.h"

using mirrorix::Options;
#include "geometry/sqr_sokoban_level.h"

using namespace mirrorix::internal;

namespace testsupport {

struct ParsedFile {
  std::vector<std::unique_ptr<c_SqrSokobanLevel>> levels;  // only those with a board
  std::vector<std::string> lines;                          // as the line reader gives them
};

// Parses `bytes` the way the rewrite pass does, in `solutionMode`.
ParsedFile parseText(const std::string& bytes, int32_t solutionMode);

// The lines that are neither board rows nor solution or continuation lines.
std::vector<std::string> otherLines(const ParsedFile& file, int32_t solutionMode);

// Walks the rewrite `output` of `input` under `options` along the input's
// lines: every other line must stand unchanged in its place, every board
// must take exactly the lines of its emitted rows, and every solution line
// must keep its prefix up to the ':' (or start with the two-space indent).
// A UTF-8 byte-order mark that opens `input` must open `output`, and the
// lines of both are walked without it.
// Returns the empty string, or a description of the first line that is lost.
std::string findLostLine(const std::string& input, const Options& options,
                         const std::string& output);

}  // namespace testsupport
