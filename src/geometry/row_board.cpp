#include "geometry/row_board.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <new>
#include <string_view>

#include "geometry/transformation_number.h"
#include "level/board_drawing.h"
#include "level/byte_map.h"

namespace mirrorix::internal {

namespace {

// The letter drawn for each character of a row: its cell's standard letter,
// so one lookup does what building the grid and drawing it do in two.
constexpr std::array<char, 256> makeDrawnLetters() {
  std::array<char, 256> letters{};
  for (unsigned byte = 0; byte < letters.size(); ++byte) letters[byte] = kStandardLetters[kCellCodes[byte]];
  return letters;
}

constexpr std::array<char, 256> kDrawnLetters = makeDrawnLetters();

// out[count - 1 - i] = in[i] for i < count: eight bytes a step, each word's
// bytes swapped, which reverses them in memory on either byte order.
void copyReversed(char* out, const char* in, size_t count) {
  char* end = out + count;
  for (; count >= 8; count -= 8, in += 8, end -= 8) {
    uint64_t word = 0;
    std::memcpy(&word, in, 8);
    word = __builtin_bswap64(word);
    std::memcpy(end - 8, &word, 8);
  }
  for (; count != 0; --count) *--end = *in++;
}

// Most rows need no padding or a few bytes: a loop, not a call.
void fillSpaces(char* text, size_t count) {
  for (size_t i = 0; i < count; ++i) text[i] = ' ';
}

}  // namespace

bool RowBoard::keepsRows(mirrorix::Symmetry symmetry) { return !transposes(symmetry); }

RowBoard::RowBoard(const BoardRows& rows, mirrorix::Symmetry symmetry)
    : rows_(rows),
      shape_(measureBoard(rows.size(), [&rows](size_t i) { return rows.row(i); })),
      rowOrderReversed_(reversesRowOrder(symmetry)),
      eachRowReversed_(reversesEachRow(symmetry)) {}

size_t RowBoard::gridCellCount() const {
  if (shape_.empty()) return 0;
  const size_t width = shape_.columns + 2;
  const size_t height = rowCount() + 2;
  if (height > SIZE_MAX / width) throw std::bad_alloc();
  return width * height;
}

void RowBoard::drawRow(size_t index, char* text) const {
  const size_t columns = shape_.columns;
  const size_t rowIndex = shape_.first + (rowOrderReversed_ ? rowCount() - 1 - index : index);
  const std::string_view row = rows_.row(rowIndex);
  // The grid's row: the text from the left edge on, then floor.
  const std::string_view content = row.size() > shape_.left ? row.substr(shape_.left) : std::string_view();
  const size_t padding = columns - content.size();
  if (!eachRowReversed_) {
    if (rows_.drawnAsIs(rowIndex)) {
      std::memcpy(text, content.data(), content.size());  // the letters are the bytes
    } else {
      mapBytes(text, content.data(), content.size(), kDrawnLetters.data());
    }
    fillSpaces(text + content.size(), padding);
  } else if (rows_.drawnAsIs(rowIndex)) {
    fillSpaces(text, padding);
    copyReversed(text + padding, content.data(), content.size());
  } else {
    fillSpaces(text, padding);
    // The row read backwards, four letters a step: rows are short, and the
    // loop's own cost would otherwise be most of the work.
    const auto letterOf = [](char ch) { return kDrawnLetters[static_cast<unsigned char>(ch)]; };
    char* out = text + columns;
    const char* in = content.data();
    size_t left = content.size();
    for (; left >= 4; left -= 4, in += 4, out -= 4) {
      out[-1] = letterOf(in[0]);
      out[-2] = letterOf(in[1]);
      out[-3] = letterOf(in[2]);
      out[-4] = letterOf(in[3]);
    }
    for (; left != 0; --left) *--out = letterOf(*in++);
  }
  markBlankRow(text, columns);
}

}  // namespace mirrorix::internal
