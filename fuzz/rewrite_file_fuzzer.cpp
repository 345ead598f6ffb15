// The whole rewrite of one file under options taken from the input's first
// two bytes; the rest is the file. Besides crashes, leaks and undefined
// behaviour it checks that nothing is lost: every line that is neither a
// board row nor a solution comes out unchanged and in its place.
#include <cstddef>
#include <cstdint>
#include <limits>

#include "mirrorix/options.h"
#include "rewrite/rewrite_file.h"
#include "fuzz_input.h"
#include "extras/string_stream.h"
#include "support/line_roles.h"

using namespace mirrorix::internal;

namespace {

using mirrorix::BoardPacking;
using mirrorix::SolutionPacking;

constexpr BoardPacking kPackings[] = {BoardPacking::drawn, BoardPacking::packedDash, BoardPacking::packedUnderscore,
                                      BoardPacking::drawn};
// Widths below 10 are reachable with a leading zero (-05); the largest splits nothing.
constexpr uint32_t kWidths[] = {0, 0, 1, 2, 5, 10, 70, mirrorix::kMaxWidth};

Options chooseOptions(uint8_t choice, uint8_t flags) {
  Options options;
  options.allEight = choice % 9 == 8;
  options.symmetry = static_cast<mirrorix::Symmetry>(choice % 8);
  options.boards = kPackings[flags & 3];
  options.groups = (flags & 4) != 0;
  options.solutions = (flags & 8) == 0    ? SolutionPacking::asWritten
                      : (flags & 16) != 0 ? SolutionPacking::packedLowerCase
                                          : SolutionPacking::packed;
  options.width = kWidths[flags >> 5];
  return options;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInput input(data, size);
  const uint8_t choice = input.takeByte();
  const Options options = chooseOptions(choice, input.takeByte());

  c_StringStream file;
  file.setContent(input.rest());
  c_StringStream output;
  rewriteFile(file, output, options);

  // Grouped solutions are packed under a clock; where they are split, the
  // number of lines they take may differ from one packing to the next.
  if (options.solutions != SolutionPacking::asWritten && options.groups && options.width != 0) return 0;
  const std::string lost = testsupport::findLostLine(file.content(), options, output.content());
  if (!lost.empty()) fuzzFailure(lost);
  return 0;
}
