// Builds the board grid of a square-grid level from the rows the parser
// collected: common indentation removed, short rows padded with floor, empty
// rows at top and bottom dropped, and a one-cell margin of kMarginCell around.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <new>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "geometry/sqr_sokoban_level.h"
#include "level/board_alphabet.h"
#include "level/byte_map.h"

namespace {

// Characters that may indent a board row. Anything else (even '^', which
// draws floor) is content and fixes where the row's board starts.
constexpr std::string_view kIndentation = "-=_ ";
static_assert(kIndentation.find_first_not_of(kFloorCharacters) == std::string_view::npos,
              "only floor may be taken away as indentation");

constexpr std::array<uint8_t, 256> makeCellCodes() {
  std::array<uint8_t, 256> codes{};  // floor characters and every other byte are floor
  for (const BoardCharacter& entry : kSolidBoardCharacters) {
    codes[static_cast<unsigned char>(entry.character)] = entry.cell;
  }
  return codes;
}

constexpr std::array<uint8_t, 256> kCellCodes = makeCellCodes();

constexpr std::array<bool, 256> makeIndentation() {
  std::array<bool, 256> indentation{};
  for (char ch : kIndentation) indentation[static_cast<unsigned char>(ch)] = true;
  return indentation;
}

constexpr std::array<bool, 256> kIsIndentation = makeIndentation();

// Column of the first character that is not indentation, or npos.
size_t contentStart(std::string_view row) {
  for (size_t column = 0; column < row.size(); ++column) {
    if (!kIsIndentation[static_cast<unsigned char>(row[column])]) return column;
  }
  return std::string_view::npos;
}

void fillRow(uint8_t* cells, size_t width, uint8_t value) { std::fill(cells, cells + width, value); }

// Builds `board` from `count` rows, row `i` given by `rowAt(i)`. The grid's
// cells are reused from the board before, so a level costs no allocation
// once the largest board has been seen.
template <typename RowAt>
void buildBoard(BoardGrid& board, size_t count, RowAt rowAt) {
  if (count == 0) return;

  // Left edge: the smallest content start, bounded by the first row's length
  // (a first row without content limits how much indentation is removed).
  size_t left = rowAt(0).size();
  size_t longest = 0;
  size_t first = count;  // the first and one past the last non-empty row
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
  if (first == count) return;

  const size_t width = longest - left + 2;
  const size_t height = last - first + 2;
  // A board of more cells than a vector may hold cannot be held, as a failed
  // allocation says. Where size_t has 32 bits (WebAssembly) this bound is
  // 2^31 - 1 cells: a larger count would wrap around or make assign() throw
  // std::length_error, which the command line would not report as memory.
  std::vector<uint8_t>& cells = board.cells;
  if (height > cells.max_size() / width) throw std::bad_alloc();
  cells.assign(width * height, kFloorCell);

  fillRow(cells.data(), width, kMarginCell);
  fillRow(cells.data() + (height - 1) * width, width, kMarginCell);
  uint8_t* line = cells.data() + width;
  for (size_t i = first; i != last; ++i, line += width) {
    line[0] = kMarginCell;
    line[width - 1] = kMarginCell;
    // Locals, so that the byte stores cannot make the compiler reload them.
    const std::string_view row = rowAt(i);
    const char* text = row.data();
    const size_t length = row.size();
    if (length > left) mapBytes(line + 1, text + left, length - left, kCellCodes.data());
  }

  board.width = static_cast<int32_t>(width);
  board.height = static_cast<int32_t>(height);
}

}  // namespace

void c_SqrSokobanLevel::setBoard(const std::vector<std::string>& rows) {
  buildBoard(board, rows.size(), [&rows](size_t i) { return std::string_view(rows[i]); });
}

void c_SqrSokobanLevel::setBoardFromRows(const BoardRows& rows) {
  buildBoard(board, rows.size(), [&rows](size_t i) { return rows.row(i); });
}
