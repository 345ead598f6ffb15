// Replaying moves on a board: the Sokoban rules the identity command uses to
// tell which stored solutions solve their level, and the tests use to prove
// that turned solutions still solve turned boards. A move letter of
// kMoveLetters walks one square, or pushes the box ahead one square further.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "level/board_grid.h"

namespace mirrorix::internal {

// Whether the case of a move letter matters.
enum class PushRule : uint8_t {
  anyCase,        // a letter of either case walks, or pushes when a box is ahead
  upperCaseOnly,  // lower case walks only, upper case must push
};

struct ReplayOutcome {
  bool solved = false;    // no move stopped the replay and every box stands on a goal
  uint64_t moves = 0;     // moves carried out
  uint64_t pushes = 0;    // of them, pushes
  std::optional<uint64_t> stoppedAt;  // index (from 0) of the move that stopped it
};

// Plays `moves` from the position of `grid` (margin included; the margin
// stops moves as walls do). A step into a wall, a push into a wall or
// another box, any byte outside kMoveLetters, and under upperCaseOnly a
// lower-case letter towards a box or an upper-case one with none ahead stop
// the replay at that move. A board without exactly one player is never
// solved: its first move, if any, stops the replay. A board without boxes
// is solved by any replay that runs to its end.
[[nodiscard]] ReplayOutcome replayMoves(const BoardGrid& grid, std::string_view moves,
                                        PushRule rule = PushRule::anyCase);

}  // namespace mirrorix::internal
