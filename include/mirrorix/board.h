// Boards as plain values: the rows of a board in, the rows the command line
// draws out. A board is read as the command line reads one: common
// indentation and the floor at the end of each row removed, short rows
// padded with floor, floor rows at the top and bottom dropped (rows of
// floor alone, when no row holds anything else, stay as they are); the
// drawn rows all have the board's full width, in
// the standard letters (# wall, space floor, . goal, $ box, * box on goal,
// @ player, + player on goal), and a row of floor alone is drawn as "-".
// Bytes that are no board letter are read as floor. A symmetry or packing
// outside its enumerators (a number cast to the type) throws mirrorix::Error;
// nothing else throws but std::bad_alloc. Thread safe.
#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "mirrorix/export.h"
#include "mirrorix/options.h"
#include "mirrorix/symmetry.h"

namespace mirrorix {

// The rows of the board of `rows` turned by `symmetry`, as `-N` draws them.
// No rows for a board without content.
[[nodiscard]] MIRRORIX_API std::vector<std::string> transformBoard(std::span<const std::string_view> rows, Symmetry symmetry);
[[nodiscard]] MIRRORIX_API std::vector<std::string> transformBoard(std::initializer_list<std::string_view> rows,
                                                      Symmetry symmetry);

// The board of `rows` turned by `symmetry` and packed on one line as
// `-rle` (BoardPacking::packedDash) or `-RLE` writes it, with `-group`'s
// groups for Groups::yes; no line end. BoardPacking::drawn gives the drawn
// rows joined by CR LF.
[[nodiscard]] MIRRORIX_API std::string packBoard(std::span<const std::string_view> rows, Symmetry symmetry,
                                                 BoardPacking packing, Groups groups = Groups::no);
// The same with groups as a bool (true: Groups::yes), as version 1.1 took it.
[[nodiscard]] MIRRORIX_API std::string packBoard(std::span<const std::string_view> rows, Symmetry symmetry,
                                                 BoardPacking packing, bool groups);

}  // namespace mirrorix
