// A level emitted whole under one symmetry of the square: its board drawn
// (as rows or run-length packed, as the options ask) and its stored
// solutions turned with it, in place, so that they still solve the board as
// drawn. Kept for library callers that hold a parsed record with its
// solutions; the rewrite pass draws boards with writeBoardFromRows and turns
// each solution where it stands in the file.
#pragma once

#include "mirrorix/options.h"
#include "mirrorix/symmetry.h"

namespace mirrorix::internal {

class c_Stream;
class c_SokobanLevel;

// Draws the board of `level` under `symmetry` with the board packing and
// grouping of `options`, then turns every solution of `level` in place by
// `symmetry`. Writes no solution: a caller writes them where it wants them.
void writeLevel(c_Stream& out, c_SokobanLevel& level, mirrorix::Symmetry symmetry, const mirrorix::Options& options);

}  // namespace mirrorix::internal
