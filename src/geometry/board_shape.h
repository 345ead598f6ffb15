// How a square-grid board lies in the rows the parser collected: which
// columns are indentation, how wide the board is, which rows hold it, and
// which cell each character stands for. setBoard builds its grid by this
// measure, and RowBoard draws a board straight from its rows by the same
// measure, so that the two can never disagree on a board's shape.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "level/board_alphabet.h"
#include "level/board_grid.h"

namespace mirrorix::internal {

// Characters that may indent a board row. Anything else (even '^', which
// draws floor) is content and fixes where the row's board starts.
inline constexpr std::string_view kIndentation = "-=_ ";
static_assert(kIndentation.find_first_not_of(kFloorCharacters) == std::string_view::npos,
              "only floor may be taken away as indentation");

namespace board_shape_detail {

constexpr std::array<uint8_t, 256> makeCellCodes() {
  std::array<uint8_t, 256> codes{};  // floor characters and every other byte are floor
  for (const BoardCharacter& entry : kSolidBoardCharacters) {
    codes[static_cast<unsigned char>(entry.character)] = entry.cell;
  }
  return codes;
}

constexpr std::array<bool, 256> makeIndentation() {
  std::array<bool, 256> indentation{};
  for (char ch : kIndentation) indentation[static_cast<unsigned char>(ch)] = true;
  return indentation;
}

}  // namespace board_shape_detail

// The cell each byte of a board row stands for.
inline constexpr std::array<uint8_t, 256> kCellCodes = board_shape_detail::makeCellCodes();
inline constexpr std::array<bool, 256> kIsIndentation = board_shape_detail::makeIndentation();

// Column of the first character of `row` that is not indentation, or npos.
inline size_t contentStart(std::string_view row) {
  for (size_t column = 0; column < row.size(); ++column) {
    if (!kIsIndentation[static_cast<unsigned char>(row[column])]) return column;
  }
  return std::string_view::npos;
}

// The board in its rows: row `i` of the board (without margin) is the text
// of row `first + i` from column `left` on, padded with floor to `columns`.
struct BoardShape {
  size_t left = 0;
  size_t columns = 0;  // longest row minus `left`
  size_t first = 0;    // the first and one past the last non-empty row
  size_t last = 0;
  bool empty() const { return first >= last; }
};

// Measures `count` rows, row `i` given by `rowAt(i)`. The left edge is the
// smallest content start, bounded by the first row's length (a first row
// without content limits how much indentation is removed). Empty for no
// rows or rows that are all empty.
template <typename RowAt>
BoardShape measureBoard(size_t count, RowAt rowAt) {
  BoardShape shape;
  if (count == 0) return shape;
  size_t left = rowAt(0).size();
  size_t longest = 0;
  size_t first = count;
  size_t last = 0;
  for (size_t i = 0; i < count; ++i) {
    const std::string_view row = rowAt(i);
    longest = std::max(longest, row.size());
    const size_t start = contentStart(row);
    if (start != std::string_view::npos) left = std::min(left, start);
    if (!row.empty()) {
      first = std::min(first, i);
      last = i + 1;
    }
  }
  if (first == count) return shape;
  shape.left = left;
  shape.columns = longest - left;
  shape.first = first;
  shape.last = last;
  return shape;
}

}  // namespace mirrorix::internal
