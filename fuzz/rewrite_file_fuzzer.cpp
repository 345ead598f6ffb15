// The whole rewrite of one file under options taken from the input's first
// two bytes; the rest is the file. Besides crashes, leaks and undefined
// behaviour it checks that nothing is lost: every line that is neither a
// board row nor a solution comes out unchanged and in its place.
#include <cstddef>
#include <cstdint>
#include <limits>

#include "app/options.h"
#include "app/rewrite_file.h"
#include "fuzz_input.h"
#include "stream/string_stream.h"
#include "support/line_roles.h"

namespace {

constexpr BoardPacking kPackings[] = {BoardPacking::none, BoardPacking::dashFloor,
                                     BoardPacking::underscoreFloor, BoardPacking::none};
// Widths below 10 are reachable with a leading zero (-05); the largest splits nothing.
constexpr int32_t kWidths[] = {0, 0, 1, 2, 5, 10, 70, std::numeric_limits<int32_t>::max()};

Options chooseOptions(uint8_t choice, uint8_t flags) {
  Options options;
  options.transformation = choice % 9;
  options.boardPacking = kPackings[flags & 3];
  options.useGroups = (flags & 4) != 0;
  options.packSolutions = (flags & 8) != 0;
  options.lowerSolutions = options.packSolutions && (flags & 16) != 0;
  options.solutionWidth = kWidths[flags >> 5];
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
  if (options.packSolutions && options.useGroups && options.solutionWidth != 0) return 0;
  const std::string lost = testsupport::findLostLine(file.content(), options, output.content());
  if (!lost.empty()) fuzzFailure(lost);
  return 0;
}
