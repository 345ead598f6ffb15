#include "app/solution_writer.h"

#include <algorithm>
#include <limits>

#include "packing/move_text.h"
#include "stream/stream.h"

namespace {

// What is left of the current output line for the first line of moves. A
// negative rest makes splitLines give the first line the full width.
int32_t firstLineWidth(int32_t width, int32_t column) {
  const int64_t rest = static_cast<int64_t>(width) - column;
  return static_cast<int32_t>(std::clamp<int64_t>(rest, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

}  // namespace

void writeSolution(c_Stream& out, const std::string& solution, const Options& options, int32_t column) {
  const int32_t width = options.solutionWidth;
  if (!options.packSolutions && width == 0) {
    out.write(solution);
    return;
  }
  std::string text;
  if (options.packSolutions) {
    // Counts and groups already in the solution are expanded first, so that
    // packing starts from plain moves; a stray ')' only cuts the moves short.
    unpackMoves(solution, text);
    packText(options.useGroups, text, '\0', '\0', options.lowerSolutions);
  } else {
    text = solution;
  }
  if (width != 0) splitLines(text, width, 2, firstLineWidth(width, column));
  out.write(text);
}
