/*
 * Replays move letters on a copy of the grid's cells, so the caller's grid is never changed. It
 * finds the single player, turns each letter into a cell offset with stepOf, pushes a box by
 * moving its bit one cell further, and stops at the first illegal move. After the last move,
 * everyBoxOnGoal decides solved.
 */
#include "identity/replay.h"

#include <algorithm>
#include <vector>

#include "characters/ascii_case.h"
#include "characters/move_letters.h"
#include "identity/playable_area.h"

namespace mirrorix::internal {
namespace {

// The step of `letter` in cells of a grid `width` cells wide, or 0 for a
// byte that is no move letter.
ptrdiff_t stepOf(char letter, ptrdiff_t width) {
  const size_t index = kMoveLetters.find(letter);
  if (index == std::string_view::npos) return 0;
  // Taking index % 4 gives every fourth letter of kMoveLetters the same step.
  const ptrdiff_t steps[4] = {-1, -width, 1, width};  // the order of kMoveLetters: l u r d
  return steps[index % 4];
}

bool everyBoxOnGoal(const std::vector<uint8_t>& cells) {
  return std::none_of(cells.begin(), cells.end(),
                      [](uint8_t cell) { return (cell & (kBoxBit | kGoalBit)) == kBoxBit; });
}

}  // namespace

ReplayOutcome replayMoves(const BoardGrid& grid, std::string_view moves, PushRule rule) {
  ReplayOutcome outcome;
  const std::optional<size_t> player = onlyPlayerCell(grid);
  if (!player) {
    // An empty move list on such a board leaves stoppedAt unset.
    if (!moves.empty()) outcome.stoppedAt = 0;
    return outcome;
  }
  std::vector<uint8_t> cells = grid.cells;
  auto at = static_cast<ptrdiff_t>(*player);
  const auto width = static_cast<ptrdiff_t>(grid.columnCount());
  for (const char letter : moves) {
    const ptrdiff_t step = stepOf(letter, width);
    // The margin's wall bit keeps next, and beyond when it is read, inside the grid.
    const size_t next = static_cast<size_t>(at + step);
    const bool box = (cells[next] & kBoxBit) != 0;
    bool legal = step != 0 && (cells[next] & kWallBit) == 0;
    if (legal && rule == PushRule::upperCaseOnly) legal = box == isUpperAscii(letter);
    if (legal && box) {
      const size_t beyond = static_cast<size_t>(at + 2 * step);
      legal = (cells[beyond] & (kWallBit | kBoxBit)) == 0;
      if (legal) {
        cells[next] = static_cast<uint8_t>(cells[next] & ~kBoxBit);
        cells[beyond] = static_cast<uint8_t>(cells[beyond] | kBoxBit);
        ++outcome.pushes;
      }
    }
    if (!legal) {
      // The count of moves done so far is the stopping move's index: an illegal third letter gives
      // 2.
      outcome.stoppedAt = outcome.moves;
      return outcome;
    }
    at += step;
    ++outcome.moves;
  }
  outcome.solved = everyBoxOnGoal(cells);
  return outcome;
}

}  // namespace mirrorix::internal
