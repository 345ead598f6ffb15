// Level emission: writes one level's board transformed by one symmetry, as
// drawn rows or run-length packed on one line, and on request transforms the
// level's stored solutions alike so they still solve the board as written.
#pragma once

#include <string>

#include "app/options.h"
#include "level/board_grid.h"
#include "stream/string_stream.h"

class c_Stream;
class c_SokobanLevel;

enum class TransformSolutions { no, yes };

// What writeLevel draws in, kept from level to level by a caller that writes
// many, so that a run allocates only for a board larger than any before.
struct LevelDrawing {
  BoardGrid grid;          // the transformed board
  c_StringStream rows;     // the drawn rows of a board to be packed
  std::string packed;
};

// Draws the board by `transformation` (0 to 7) with the board packing and
// grouping of `options`. The rewrite pass transforms each solution as it
// writes it, so it asks for TransformSolutions::no.
void writeLevel(c_Stream& out, c_SokobanLevel& level, int transformation, const Options& options,
                TransformSolutions transformSolutions);
void writeLevel(c_Stream& out, c_SokobanLevel& level, int transformation, const Options& options,
                TransformSolutions transformSolutions, LevelDrawing& drawing);
