/*
 * Holds the command line's fixed text as string views over literals: the program's banner line,
 * and the usage text as a constant array of lines that usageLines hands out as a span. Callers
 * write the lines in array order without copying them.
 */
#include "api/command_line_text.h"

#include <array>

namespace mirrorix::internal {

const std::string_view kBanner = "Sokoban transformation. v1.05 - Mirrorix level file rewriter";

namespace {

// The declared count of 17 must match the entries. The last entry is two adjacent literals that
// the compiler joins into one line.
constexpr std::array<std::string_view, 17> kUsage = {
    "usage: Mirrorix [-rle] [-group] [-0..8] [-number] filename",
    " -RLE      - RLE pack level using _ for space",
    " -rle      - RLE pack level using - for space",
    " -SOL      - RLE pack solutions",
    " -sol      - RLE pack (and lowercase) solutions",
    " -group    - use groups when RLE packing (i.e. use brackets with RLE)",
    " -<number> - max size of solution per line to be split (where number is >= 10)",
    " possible transformations:",
    " -0      -   no change",
    " -1      -   Horizontal flip",
    " -2      -   Vertical flip",
    " -3      -   rotate 180 degrees",
    " -4      -   Diagonal flip \\",
    " -5      -   rotate 90 degrees Left",
    " -6      -   rotate 90 degrees Right",
    " -7      -   Diagonal flip /",
    (" -8      - apply all 8 transformations (so every level will appear 8 times, solution is not "
     "transformed"),
};

}  // namespace

// The span views the static array, so it stays valid for the whole run.
std::span<const std::string_view> usageLines() { return kUsage; }

}  // namespace mirrorix::internal
