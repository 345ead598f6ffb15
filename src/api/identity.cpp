// Level identities and replays over the identity layer, for boards given as rows.
#include "mirrorix/identity.h"

#include "api/row_span.h"
#include "geometry/board_as_read.h"
#include "identity/board_text.h"
#include "identity/level_identity.h"
#include "identity/playable_area.h"
#include "identity/replay.h"

namespace mirrorix {

using internal::BoardGrid;
using internal::boardGridAsRead;

using internal::rowSpan;

// Reads the rows into a grid and asks the identity layer for its identity. When that layer finds
// none, nothing is returned; otherwise its exact id, unique id, orientation and oriented start are
// copied into the public type.
std::optional<LevelIdentity> identify(std::span<const std::string_view> rows) {
  BoardGrid grid = boardGridAsRead(rows);
  const std::optional<internal::GridIdentity> identity = internal::identifyGrid(grid);
  if (!identity) return std::nullopt;
  return LevelIdentity{identity->exactId, identity->uniqueId, identity->orientation, identity->orientedStart};
}

std::optional<LevelIdentity> identify(std::initializer_list<std::string_view> rows) { return identify(rowSpan(rows)); }

// Always gives exactly 16 uppercase hex digits, with leading zeros kept. The loop fills from the
// last character backward, takes the low four bits each step and shifts them off; 0x2A gives
// fourteen '0's followed by "2A".
std::string idDigits(uint64_t id) {
  static constexpr char kHexDigits[] = "0123456789ABCDEF";
  std::string digits(16, '0');
  for (size_t i = digits.size(); i-- != 0; id >>= 4) digits[i] = kHexDigits[id & 0xFU];
  return digits;
}

// Without a single player cell the result is empty. Otherwise the grid is cut to the playable area
// around the player, written as text in the identity orientation, and split at each '\n' into
// rows.
std::vector<std::string> playableBoard(std::span<const std::string_view> rows) {
  BoardGrid grid = boardGridAsRead(rows);
  const std::optional<size_t> player = internal::onlyPlayerCell(grid);
  if (!player) return {};
  const internal::CutRectangle cut = internal::cutToPlayableArea(grid, *player);
  std::string text;
  internal::appendBoardText(grid, cut, Symmetry::identity, text);
  std::vector<std::string> board;
  for (size_t start = 0; start < text.size();) {
    const size_t end = text.find('\n', start);
    board.emplace_back(text, start, end - start);
    start = end + 1;
  }
  return board;
}

std::vector<std::string> playableBoard(std::initializer_list<std::string_view> rows) {
  return playableBoard(rowSpan(rows));
}

// Replays the moves on the grid read from the rows and returns whether it ended solved, the move
// and push counts, and where it stopped.
Replay replay(std::span<const std::string_view> rows, std::string_view moves) {
  const internal::ReplayOutcome outcome = internal::replayMoves(boardGridAsRead(rows), moves);
  return {outcome.solved, outcome.moves, outcome.pushes, outcome.stoppedAt};
}

Replay replay(std::initializer_list<std::string_view> rows, std::string_view moves) {
  return replay(rowSpan(rows), moves);
}

}  // namespace mirrorix
