// The byte classes by which the parser tells board rows and floor rows from
// other lines, as one table looked up per byte. The sets themselves live in
// the board alphabet. (Move text is told by characters/move_letter_run.h.)
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "level/board_alphabet.h"
#include "level/board_drawing.h"
#include "level/text_helpers.h"

namespace mirrorix::internal {

// Character classes, one bit each.
inline constexpr uint8_t kFloorClass = 0x01;
inline constexpr uint8_t kBoardClass = 0x02;
inline constexpr uint8_t kFloorMarkClass = 0x04;
inline constexpr uint8_t kBlankClass = 0x20;   // space and tab
inline constexpr uint8_t kPlayerClass = 0x40;  // kBoardMakingPlayers
// Drawn as another character: every byte but space and the standard letters
// (floor characters become spaces, alternative letters standard ones).
inline constexpr uint8_t kRedrawnClass = 0x80;

namespace character_classes_detail {
constexpr std::array<uint8_t, 256> makeClassTable() {
  std::array<uint8_t, 256> table{};
  const auto mark = [&table](std::string_view set, uint8_t bit) {
    for (const char ch : set) table[static_cast<unsigned char>(ch)] |= bit;
  };
  mark(kFloorCharacters, kFloorClass);
  mark(kBoardAlphabet, kBoardClass);
  mark(kFloorRowMarks, kFloorMarkClass);
  mark(kBlanks, kBlankClass);
  mark(kBoardMakingPlayers, kPlayerClass);
  for (uint8_t& classes : table) classes |= kRedrawnClass;
  table[static_cast<unsigned char>(' ')] &= static_cast<uint8_t>(~kRedrawnClass);
  for (const BoardCharacter& entry : kSolidBoardCharacters) {
    if (cellLetter(entry.cell, false) == entry.character) {
      table[static_cast<unsigned char>(entry.character)] &= static_cast<uint8_t>(~kRedrawnClass);
    }
  }
  return table;
}
}  // namespace character_classes_detail

inline constexpr std::array<uint8_t, 256> kClassTable = character_classes_detail::makeClassTable();

inline uint8_t classOf(char ch) { return kClassTable[static_cast<unsigned char>(ch)]; }
inline bool inClass(char ch, uint8_t classBit) { return (classOf(ch) & classBit) != 0; }
inline bool isFloor(char ch) { return inClass(ch, kFloorClass); }

}  // namespace mirrorix::internal
