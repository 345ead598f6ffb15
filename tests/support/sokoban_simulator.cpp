/*
 * Replays a move text on a copy of a board grid by the Sokoban rules. The constructor copies the
 * grid, records the player and clears its bit, so from then on the cells hold only walls, boxes
 * and goals while player_ holds the position. move changes these in place, and play feeds the
 * letters one at a time and stops at the first illegal one.
 */
#include "support/sokoban_simulator.h"

#include <cstdint>
#include <string>
#include <utility>

namespace testsupport {

namespace {

struct Direction {
  int rows;
  int columns;
  bool push;
};

// Upper case marks a push; lower case only walks unless the rule is anyCase.
bool direction(char letter, Direction& out) {
  switch (letter) {
    case 'l': out = {0, -1, false}; return true;
    case 'r': out = {0, 1, false}; return true;
    case 'u': out = {-1, 0, false}; return true;
    case 'd': out = {1, 0, false}; return true;
    case 'L': out = {0, -1, true}; return true;
    case 'R': out = {0, 1, true}; return true;
    case 'U': out = {-1, 0, true}; return true;
    case 'D': out = {1, 0, true}; return true;
    default: return false;
  }
}

// Writes the reason only when the caller asked for one.
bool fail(std::string* reason, std::string text) {
  if (reason != nullptr) *reason = std::move(text);
  return false;
}

}  // namespace

SokobanSimulator::SokobanSimulator(const BoardGrid& board, PushRule rule) : board_(board), rule_(rule) {
  for (size_t cell = 0; cell < board_.cells.size(); ++cell) {
    if ((board_.cells[cell] & kPlayerBit) == 0) continue;
    // With several players the last one found is kept, but move refuses every letter while
    // players_ is not 1.
    player_ = cell;
    ++players_;
  }
  // The player is tracked by position; the cells keep only walls, boxes, goals.
  for (uint8_t& cell : board_.cells) cell = static_cast<uint8_t>(cell & ~kPlayerBit);
}

bool SokobanSimulator::isWall(size_t cell) const { return (board_.cells[cell] & kWallBit) != 0; }

bool SokobanSimulator::move(char letter, std::string* reason) {
  if (!hasOnePlayer()) return fail(reason, "the board has " + std::to_string(players_) + " players");
  Direction step{};
  if (!direction(letter, step)) return fail(reason, std::string("not a move letter: ") + letter);
  const auto width = static_cast<long>(board_.width);
  const long row = static_cast<long>(player_) / width;
  // With width 5, player_ 7 is row 1, column 2, and 'R' aims at cell 8 with cell 9 beyond.
  const long column = static_cast<long>(player_) % width;
  const auto cellAt = [&](int distance, size_t& cell) {
    const long r = row + step.rows * distance;
    const long c = column + step.columns * distance;
    // A cell off the grid is refused like a wall, both for the step and for the push.
    if (r < 0 || c < 0 || r >= board_.height || c >= width) return false;
    cell = static_cast<size_t>(r * width + c);
    return true;
  };
  size_t target = 0;
  if (!cellAt(1, target) || isWall(target)) return fail(reason, "walks into a wall");
  const bool box = (board_.cells[target] & kBoxBit) != 0;
  // Under anyCase the letter's case is ignored: a box ahead makes the move a push, no box makes it
  // a walk.
  if (rule_ == PushRule::anyCase) step.push = box;  // the case says nothing
  if (!step.push) {
    if (box) return fail(reason, "walks into a box without pushing");
    player_ = target;
    return true;
  }
  if (!box) return fail(reason, "pushes where there is no box");
  size_t beyond = 0;
  if (!cellAt(2, beyond) || isWall(beyond)) return fail(reason, "pushes a box into a wall");
  if ((board_.cells[beyond] & kBoxBit) != 0) return fail(reason, "pushes a box into a box");
  // Nothing is written until every check has passed, so a refused move leaves the position
  // unchanged.
  board_.cells[target] = static_cast<uint8_t>(board_.cells[target] & ~kBoxBit);
  board_.cells[beyond] = static_cast<uint8_t>(board_.cells[beyond] | kBoxBit);
  player_ = target;
  return true;
}

bool SokobanSimulator::isSolved() const {
  for (uint8_t cell : board_.cells) {
    // Only a box off a goal fails the check; goals without a box do not matter.
    if ((cell & (kBoxBit | kGoalBit)) == kBoxBit) return false;
  }
  return true;
}

PlayResult play(const BoardGrid& board, std::string_view moves, PushRule rule) {
  PlayResult result;
  SokobanSimulator game(board, rule);
  for (char letter : moves) {
    if (!game.move(letter, &result.reason)) return result;
    ++result.movesMade;
  }
  // An empty move text is legal, and solved only when the start position already is.
  result.legal = true;
  result.solved = game.isSolved();
  return result;
}

}  // namespace testsupport
