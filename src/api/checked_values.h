// The public functions check the enumerated values they are given before
// anything uses them: a value cast from a number outside the enumerators
// (a Symmetry stored as its number and read back as 9, say) would otherwise
// index past the tables behind it. Each check throws mirrorix::Error naming
// the field and the value, as the Python and JavaScript bindings do.
#pragma once

#include "mirrorix/moves.h"
#include "mirrorix/options.h"
#include "mirrorix/symmetry.h"

namespace mirrorix::internal {

void checkSymmetry(Symmetry symmetry);         // "invalid symmetry: 9"
void checkBoardPacking(BoardPacking packing);  // "invalid boards: 3"
void checkLetterCase(LetterCase letterCase);   // "invalid letter case: 2"
// Every enumerated field of `options`: symmetry, boards, solutions.
void checkOptions(const Options& options);

}  // namespace mirrorix::internal
