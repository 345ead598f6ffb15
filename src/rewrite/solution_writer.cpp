#include "rewrite/solution_writer.h"

#include <algorithm>
#include <limits>

#include "packing/move_text.h"
#include "stream/stream.h"

namespace mirrorix::internal {

namespace {

// Continuation lines of a split solution start with this many spaces.
constexpr int32_t kContinuationIndent = 2;

// What is left of the current output line for the first line of moves. A
// negative rest makes splitLines give the first line the full width.
int32_t firstLineWidth(int32_t width, int32_t column) {
  const int64_t rest = static_cast<int64_t>(width) - column;
  return static_cast<int32_t>(std::clamp<int64_t>(rest, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

}  // namespace

void writeSolution(c_Stream& out, const std::string& solution, const Options& options, int32_t column) {
  SolutionText room;
  writeSolution(out, solution, options, column, room);
}

void writeSolution(c_Stream& out, std::string_view solution, const Options& options, int32_t column,
                   SolutionText& room) {
  std::string_view text = solution;
  // Counts and groups already in the solution are expanded first, so that
  // packing starts from plain moves. A solution that does not unpack whole
  // (a group cut short, or more moves than any real solution holds) is
  // written as it stands: unpacking would lose moves or exhaust memory.
  const bool repack = options.solutions != mirrorix::SolutionPacking::asWritten && unpacksWhole(solution);
  if (repack) {
    room.packed.clear();
    static_cast<void>(unpackMoves(solution, room.packed));
    packText(room.packed, {.groups = options.groups ? Groups::yes : Groups::no,
                           .space = kRemoved,
                           .rowSeparator = kRemoved,
                           .letterCase = options.solutions == mirrorix::SolutionPacking::packedLowerCase
                                             ? LetterCase::lower
                                             : LetterCase::keep});
    text = room.packed;
  }
  const auto width = static_cast<int32_t>(options.width);  // at most kMaxWidth
  if (width != 0) {
    room.split.clear();
    appendSplitLines(text,
                     {.width = width, .indent = kContinuationIndent, .firstLineWidth = firstLineWidth(width, column)},
                     room.split);
    text = room.split;
  }
  out.write(text);
}

}  // namespace mirrorix::internal
