// The board alphabet: every character a board row may hold and the cell it
// stands for, standard letters and alternative ones. The parser tells board
// rows from other lines by it, and the square-grid level reads rows into
// cells through kSolidBoardCharacters.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>

#include "level/board_grid.h"

namespace mirrorix::internal {

// Characters of an empty cell (kFloorCell).
inline constexpr std::string_view kFloorCharacters = "-= _^";

// Inside a board, a line of floor characters is a row of floor when it holds
// one of these; without one (spaces alone, say) it ends the board.
inline constexpr std::string_view kFloorRowMarks = "-_";

struct BoardCharacter {
  char character;
  uint8_t cell;
};

// Every board character that is not floor: per cell kind the standard letter
// first (the one the tool draws), then its alternatives.
inline constexpr BoardCharacter kSolidBoardCharacters[] = {
    {'#', kWallBit},  {'H', kWallBit}, {'W', kWallBit}, {'w', kWallBit},
    {'$', kBoxBit},   {'b', kBoxBit},
    {'.', kGoalBit},  {'o', kGoalBit},
    {'*', kBoxBit | kGoalBit},    {'B', kBoxBit | kGoalBit},
    {'@', kPlayerBit}, {'a', kPlayerBit}, {'m', kPlayerBit}, {'p', kPlayerBit},
    {'+', kPlayerBit | kGoalBit}, {'x', kPlayerBit | kGoalBit},
    {'M', kPlayerBit | kGoalBit}, {'P', kPlayerBit | kGoalBit},
};

namespace board_alphabet_detail {

constexpr auto makeBoardAlphabet() {
  std::array<char, kFloorCharacters.size() + std::size(kSolidBoardCharacters)> alphabet{};
  size_t next = 0;
  for (const char ch : kFloorCharacters) alphabet[next++] = ch;
  for (const BoardCharacter& entry : kSolidBoardCharacters) alphabet[next++] = entry.character;
  return alphabet;
}

inline constexpr auto kBoardAlphabetStorage = makeBoardAlphabet();

}  // namespace board_alphabet_detail

// Floor characters, then the solid ones: everything a board row may hold.
inline constexpr std::string_view kBoardAlphabet{board_alphabet_detail::kBoardAlphabetStorage.data(),
                                                 board_alphabet_detail::kBoardAlphabetStorage.size()};

// The player letters by which one or two rows count as a board: only the
// standard '@' and '+'. Rows that show the player by another letter
// ('#p.#' over '####') stay text, as stored files expect.
inline constexpr std::string_view kBoardMakingPlayers = "@+";

namespace board_alphabet_detail {

constexpr bool isPlayerCharacter(char ch) {
  for (const BoardCharacter& entry : kSolidBoardCharacters) {
    if (entry.character == ch) return (entry.cell & kPlayerBit) != 0;
  }
  return false;
}

constexpr bool allPlayerCharacters(std::string_view set) {
  for (const char ch : set) {
    if (!isPlayerCharacter(ch)) return false;
  }
  return true;
}

}  // namespace board_alphabet_detail

static_assert(board_alphabet_detail::allPlayerCharacters(kBoardMakingPlayers),
              "the board-making players are player letters of the alphabet");

}  // namespace mirrorix::internal
