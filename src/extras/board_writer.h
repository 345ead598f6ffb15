// writeBoard: a level's board drawn with frames, row and column numbers,
// alternative or debug letters, a level number line, the record's header
// values and its board line numbers. Kept for callers of the library and for
// debugging; the tool does not link it, it draws its boards with
// drawBoardRows and drawRow (level/board_drawing.h), which is what
// writeBoard does with options 0.
#pragma once

#include <cstdint>

#include "level/board_grid.h"

namespace mirrorix::internal {

class c_SokobanLevel;
class c_Stream;

namespace board_options {

inline constexpr uint32_t kSlashFrame = 0x1;     // "_" and "/" lines, "|" at both ends
inline constexpr uint32_t kHeaderValues = 0x2;   // title, author, collection, mouse after
inline constexpr uint32_t kWithMargin = 0x4;     // draw the margin cells too
inline constexpr uint32_t kHashFrame = 0x8;      // a ring of '#'
inline constexpr uint32_t kDebugLetters = 0x10;  // wall codes 27 to 31 and the value 1 apart
inline constexpr uint32_t kLineNumbers = 0x20;   // the board's first and last line after
inline constexpr uint32_t kNoBoard = 0x40;       // no frame and no rows
inline constexpr uint32_t kAlternativeLetters = 0x100;  // H, x, a; floor '_'
inline constexpr uint32_t kRowSeparator = 0x200;        // rows joined by '|'; floor '-'
inline constexpr uint32_t kDecimalColumns = 0x1000;     // numbered rows, decimal columns
inline constexpr uint32_t kLetteredColumns = 0x2000;    // numbered rows, lettered columns

}  // namespace board_options

// Draws `grid` on `stream` with the frames and extra lines of `options` (the
// bits above); the header values and line numbers are those of `level`.
// Floor is drawn as `spaceChar` (0: the options' own floor letter); a
// negative `levelNumber` writes its line before the board, a positive one
// after it, 0 none. A grid without cells (or with fewer than its size
// promises) is written as "*** Empty level".
void writeBoard(const c_SokobanLevel& level, c_Stream& stream, const BoardGrid& grid, uint32_t options,
                int32_t levelNumber, char spaceChar);

}  // namespace mirrorix::internal
