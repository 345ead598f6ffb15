// A board given as plain rows, read as the command line reads the rows of a
// board: the floor at the end of a row is no part of it (it does not widen
// the board), rows of floor alone at the top and bottom are dropped, and
// those between are floor rows. The public board functions and the level
// identities read boards given as rows through here.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "level/board_grid.h"

namespace mirrorix::internal {

// `rows` trimmed as described above. Rows without any content are returned
// as they are (such a board has no cells).
[[nodiscard]] std::vector<std::string> rowsAsRead(std::span<const std::string_view> rows);

// The grid of the board of `rows` as read, margin included; an empty grid
// for rows without content.
[[nodiscard]] BoardGrid boardGridAsRead(std::span<const std::string_view> rows);

}  // namespace mirrorix::internal
