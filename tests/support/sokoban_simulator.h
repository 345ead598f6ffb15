// A small Sokoban rules engine for tests: plays a move text on a board grid
// and says whether every move was legal and every box ends on a goal. Used
// to prove that transformed solutions still solve transformed boards.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "level/board_grid.h"

namespace testsupport {

// Whether a lower-case letter may push. Real collections also store
// solutions written all in lower case, with the pushes unmarked.
enum class PushRule {
  upperCaseOnly,  // lower case walks, upper case pushes
  anyCase,        // a letter of either case walks, or pushes when a box is ahead
};

struct PlayResult {
  bool legal = false;   // every move could be made
  bool solved = false;  // legal, and every box stands on a goal at the end
  size_t movesMade = 0;  // moves played before the first illegal one
  std::string reason;   // why play stopped, empty when every move was legal
};

// One position on a board: walls (any cell with the wall bit, the margin
// included), boxes, goals and exactly one player.
class SokobanSimulator {
 public:
  explicit SokobanSimulator(const BoardGrid& board, PushRule rule = PushRule::upperCaseOnly);

  // False when the board has no player or more than one.
  bool hasOnePlayer() const { return players_ == 1; }
  // Plays one move: l, r, u, d walk, L, R, U, D push. A walk into a box
  // (under upperCaseOnly), a push without a box, a push against a wall or
  // box, a step into a wall and any other character are illegal; an illegal
  // move changes nothing.
  bool move(char letter, std::string* reason = nullptr);
  // Every box on a goal.
  bool isSolved() const;

 private:
  bool isWall(size_t cell) const;

  BoardGrid board_;
  PushRule rule_;
  size_t player_ = 0;
  size_t players_ = 0;
};

// Plays `moves` from the start position of `board`.
PlayResult play(const BoardGrid& board, std::string_view moves, PushRule rule = PushRule::upperCaseOnly);

}  // namespace testsupport
