// Which lines hold packed move text: move letters with repeat counts and
// bracketed groups ("3r2(lu)D"). Digits and brackets also make up lines that
// are plainly text ("1999", "(3)", "()"), so a line reads as moves only
// under limits that such lines fail: it holds at least one move letter,
// every count stands right before a letter or a '(', and no ')' closes a
// group that is not open. A group may stay open at the line's end and close
// on a later line of the same solution, as a solution split at a width is
// written (a break may fall inside a group). The parser reads solutions of
// the packed mode with it; blanks must be trimmed off first.
#pragma once

#include <cstdint>
#include <string_view>

namespace mirrorix::internal {

// Whether `text` reads as packed moves when `openGroups` groups are open
// from the solution's earlier lines (0 for a solution's first line). On
// true, `openGroups` becomes the number left open after `text`; on false it
// stays.
[[nodiscard]] bool readsAsPackedMoves(std::string_view text, uint32_t& openGroups);

}  // namespace mirrorix::internal
