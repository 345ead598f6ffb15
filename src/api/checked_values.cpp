/*
 * Checks enumerated values by comparing their number, as unsigned, with the largest enumerator
 * allowed for the field, and throws mirrorix::Error naming the field and the number when it is
 * larger.
 */
#include "api/checked_values.h"

#include <string>
#include <string_view>

#include "mirrorix/error.h"

namespace mirrorix::internal {
namespace {

template <typename Enum>
void checkAtMost(Enum value, Enum largest, std::string_view field) {
  // A negative number cast to unsigned becomes very large, so it fails the check too.
  if (static_cast<unsigned>(value) <= static_cast<unsigned>(largest)) return;
  throw Error("invalid " + std::string(field) + ": " + std::to_string(static_cast<unsigned>(value)));
}

}  // namespace

void checkSymmetry(Symmetry symmetry) { checkAtMost(symmetry, Symmetry::antiTranspose, "symmetry"); }

void checkBoardPacking(BoardPacking packing) { checkAtMost(packing, BoardPacking::packedUnderscore, "boards"); }

void checkLetterCase(LetterCase letterCase) { checkAtMost(letterCase, LetterCase::lower, "letter case"); }

void checkOptions(const Options& options) {
  checkSymmetry(options.symmetry);
  checkBoardPacking(options.boards);
  // Solutions has no check function of its own, so it is checked here directly.
  checkAtMost(options.solutions, SolutionPacking::packedLowerCase, "solutions");
}

}  // namespace mirrorix::internal
