// Level identities: numbers that tell which levels are the same up to the
// eight symmetries of the square, and the replay that tells whether moves
// solve a board. Boards are rows read as board.h reads them (every board
// letter counts as the standard letter drawn for it).
//
// A board's playable area is every square the player reaches by steps
// through squares that are not walls (boxes do not stop him; the board's
// edge does). Its text is the board with every square outside the area made
// a wall, cut to the area plus one wall on each side, in the letters
// `# $ . * @ +` and space, each row followed by one LF.
// - exactId: the first eight bytes of the MD5 of that text (most significant
//   first), the player where he stands; equal ids, equal start.
// - uniqueId: the smallest of the eight such numbers of the texts of the
//   eight turns of the board with the player on every square he reaches
//   without pushing. Equal ids: the same level up to a symmetry and where
//   the player stands in his room.
// - orientation: the lowest symmetry whose turn gives uniqueId. For levels A
//   and B with one uniqueId, compose(A.orientation, inverse(B.orientation))
//   turns A's board into B's (up to the player's square in his room); when
//   that turn also gives B's exactId, A's solutions turned by it
//   (transformMoves) solve B. A board symmetric in itself may have several
//   such turns; this is one of them.
//
//   const auto id = mirrorix::identify({"#####", "#@$.#", "#####"});
//   if (id) std::cout << mirrorix::idDigits(id->uniqueId) << '\n';
//
// Nothing here throws but std::bad_alloc. Thread safe.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "mirrorix/export.h"
#include "mirrorix/symmetry.h"

namespace mirrorix {

struct LevelIdentity {
  uint64_t exactId;
  uint64_t uniqueId;
  Symmetry orientation;
  // The player's square in the cut board turned by `orientation`, counted row
  // by row from 0. For levels with one uniqueId, the turn from one to the
  // other named above gives the other's exactId exactly when their
  // orientedStart values are equal: a test that needs no further digest.
  uint32_t orientedStart;
  bool operator==(const LevelIdentity&) const = default;
};

// The identity of the board of `rows`; none for a board without exactly one
// player (no player, two players, no board at all).
[[nodiscard]] MIRRORIX_API std::optional<LevelIdentity> identify(std::span<const std::string_view> rows);
[[nodiscard]] MIRRORIX_API std::optional<LevelIdentity> identify(std::initializer_list<std::string_view> rows);

// `id` as 16 upper-case hex digits, as printf's %016X writes it.
[[nodiscard]] MIRRORIX_API std::string idDigits(uint64_t id);

// The rows of the cut board whose text makes exactId (without the LFs). No
// rows for a board without exactly one player.
[[nodiscard]] MIRRORIX_API std::vector<std::string> playableBoard(std::span<const std::string_view> rows);
[[nodiscard]] MIRRORIX_API std::vector<std::string> playableBoard(std::initializer_list<std::string_view> rows);

struct Replay {
  bool solved;        // no move stopped the replay and every box stands on a goal
  uint64_t moves;     // moves carried out
  uint64_t pushes;    // of them, pushes
  std::optional<uint64_t> stoppedAt;  // index (from 0) of the move that stopped the replay
  bool operator==(const Replay&) const = default;
};

// Plays the plain moves `moves` (Solution::moves of levels.h: no counts or
// groups) from the board of `rows`. Upper and lower case alike: a letter
// walks, or pushes when a box is ahead. A step into a wall or off the
// board's edge, a push into a wall, off the edge or into another box, and
// any byte other than `lurdLURD` stop the replay at that move. A board
// without boxes is solved by any replay that runs to its end; a board
// without exactly one player is never solved (its first move stops it).
[[nodiscard]] MIRRORIX_API Replay replay(std::span<const std::string_view> rows, std::string_view moves);
[[nodiscard]] MIRRORIX_API Replay replay(std::initializer_list<std::string_view> rows, std::string_view moves);

}  // namespace mirrorix
