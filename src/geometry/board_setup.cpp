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

namespace {

// Characters that may indent a board row. Anything else (even '^', which
// draws floor) is content and fixes where the row's board starts.
constexpr std::string_view kIndentation = "-=_ ";

constexpr std::array<uint8_t, 256> makeCellCodes() {
  std::array<uint8_t, 256> codes{};  // every other byte is floor
  const auto assign = [&codes](std::string_view characters, uint8_t cell) {
    for (char ch : characters) codes[static_cast<unsigned char>(ch)] = cell;
  };
  assign("#HWw", kWallBit);
  assign("$b", kBoxBit);
  assign("*B", kBoxBit | kGoalBit);
  assign(".o", kGoalBit);
  assign("+MPx", kPlayerBit | kGoalBit);
  assign("@amp", kPlayerBit);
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
size_t contentStart(const std::string& row) {
  for (size_t column = 0; column < row.size(); ++column) {
    if (!kIsIndentation[static_cast<unsigned char>(row[column])]) return column;
  }
  return std::string::npos;
}

void fillRow(uint8_t* cells, size_t width, uint8_t value) { std::fill(cells, cells + width, value); }

}  // namespace

void c_SqrSokobanLevel::setBoard(const std::vector<std::string>& rows) {
  if (rows.empty()) return;

  // Left edge: the smallest content start, bounded by the first row's length
  // (a first row without content limits how much indentation is removed).
  size_t left = rows.front().size();
  size_t longest = 0;
  for (const std::string& row : rows) {
    longest = std::max(longest, row.size());
    const size_t start = contentStart(row);
    if (start != std::string::npos) left = std::min(left, start);
  }

  const auto isNonEmpty = [](const std::string& row) { return !row.empty(); };
  const auto first = std::find_if(rows.begin(), rows.end(), isNonEmpty);
  if (first == rows.end()) return;
  const auto last = std::find_if(rows.rbegin(), rows.rend(), isNonEmpty).base();

  const size_t width = longest - left + 2;
  const size_t height = static_cast<size_t>(last - first) + 2;
  // Where size_t has 32 bits (WebAssembly) the cell count of a huge board
  // would wrap around; such a board cannot be held, as a failed allocation says.
  if (height > SIZE_MAX / width) throw std::bad_alloc();
  std::vector<uint8_t> cells(width * height, kFloorCell);

  fillRow(cells.data(), width, kMarginCell);
  fillRow(cells.data() + (height - 1) * width, width, kMarginCell);
  uint8_t* line = cells.data() + width;
  for (auto row = first; row != last; ++row, line += width) {
    line[0] = kMarginCell;
    line[width - 1] = kMarginCell;
    // Locals, so that the byte stores cannot make the compiler reload them.
    const char* text = row->data();
    const size_t length = row->size();
    uint8_t* cell = line + 1;
    for (size_t column = left; column < length; ++column) {
      *cell++ = kCellCodes[static_cast<unsigned char>(text[column])];
    }
  }

  board.width = static_cast<int32_t>(width);
  board.height = static_cast<int32_t>(height);
  board.cells = std::move(cells);
}
