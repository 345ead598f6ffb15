// Board grids drawn as text for tests, one character per cell, margin
// included: 'M' margin, '#' wall, '$' box, '*' box on goal, '.' goal,
// '@' player, '+' player on goal, ' ' floor; 'D', 'F', '-', '=' the wall
// codes 27 to 30 and '%' the value 1, which only the debug letters show.
#pragma once

#include <string>
#include <vector>

#include "level/board_grid.h"

using namespace mirrorix::internal;

namespace testsupport {

BoardGrid gridPicture(const std::vector<std::string>& rows);

}  // namespace testsupport
