// Level emission: writes one level's board transformed by one symmetry, as
// drawn rows or run-length packed on one line, and on request transforms the
// level's stored solutions alike so they still solve the board as written.
#pragma once

#include "app/options.h"

class c_Stream;
class c_SokobanLevel;

enum class TransformSolutions { no, yes };

// Draws the board by `transformation` (0 to 7) with the board packing and
// grouping of `options`. The rewrite pass transforms each solution as it
// writes it, so it asks for TransformSolutions::no.
void writeLevel(c_Stream& out, c_SokobanLevel& level, int transformation, const Options& options,
                TransformSolutions transformSolutions);
