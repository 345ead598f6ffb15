/*
 * Draws a level's board under one symmetry, then turns each of its stored solutions in place to
 * match.
 */
#include "extras/level_emission.h"

#include <string>

#include "geometry/sqr_sokoban_level.h"
#include "level/sokoban_level.h"
#include "rewrite/level_writer.h"

namespace mirrorix::internal {

void writeLevel(c_Stream& out, c_SokobanLevel& level, mirrorix::Symmetry symmetry, const mirrorix::Options& options) {
  BoardDrawingRoom room;
  writeTransformedBoard(out, level, symmetry, options, room);
  // This changes the record itself.
  for (std::string& solution : level.solutions) transformMoveText(solution, symmetry);
}

}  // namespace mirrorix::internal
