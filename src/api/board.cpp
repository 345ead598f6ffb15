// Boards as plain values, drawn by the writer of the rewrite pass.
#include "mirrorix/board.h"

#include "api/byte_streams.h"
#include "api/checked_values.h"
#include "api/row_span.h"
#include "geometry/board_as_read.h"
#include "geometry/sqr_sokoban_level.h"
#include "rewrite/level_writer.h"

namespace mirrorix {

using internal::BoardDrawingRoom;
using internal::BufferedOutput;
using internal::c_SqrSokobanLevel;
using internal::rowsAsRead;
using internal::writeTransformedBoard;

namespace {

// The board of `rows` as the rewrite pass writes it under `options`, each
// line ended by CR LF.
std::string drawn(std::span<const std::string_view> rows, Symmetry symmetry, const Options& options) {
  // Both checks come before the board is read, so a bad symmetry or option throws mirrorix::Error
  // before any memory goes to the board.
  internal::checkSymmetry(symmetry);
  internal::checkOptions(options);
  c_SqrSokobanLevel level;
  level.setBoard(rowsAsRead(rows));
  BufferedOutput out;
  BoardDrawingRoom room;
  // An empty board writes nothing, so transformBoard then returns no rows and packBoard an empty
  // string.
  if (!level.board.empty()) writeTransformedBoard(out, level, symmetry, options, room);
  return out.take();
}

}  // namespace

// Splits the drawn text at each CR LF, which drawn() puts after every line: "ab\r\ncd\r\n" gives
// start 0 and end 2, so "ab"; then start 4 and end 6, so "cd"; then start 8 ends the loop.
std::vector<std::string> transformBoard(std::span<const std::string_view> rows, Symmetry symmetry) {
  const std::string text = drawn(rows, symmetry, Options{});
  std::vector<std::string> turned;
  for (size_t start = 0; start < text.size();) {
    const size_t end = text.find("\r\n", start);
    turned.emplace_back(text, start, end - start);
    start = end + 2;
  }
  return turned;
}

std::vector<std::string> transformBoard(std::initializer_list<std::string_view> rows, Symmetry symmetry) {
  return transformBoard(internal::rowSpan(rows), symmetry);
}

std::string packBoard(std::span<const std::string_view> rows, Symmetry symmetry, BoardPacking packing, Groups groups) {
  std::string text = drawn(rows, symmetry, Options{.boards = packing, .groups = groups == Groups::yes});
  // Only the final CR LF is dropped; any line breaks inside the packed text stay.
  if (text.ends_with("\r\n")) text.resize(text.size() - 2);
  return text;
}

// Maps the bool onto Groups and runs the same drawing.
std::string packBoard(std::span<const std::string_view> rows, Symmetry symmetry, BoardPacking packing, bool groups) {
  return packBoard(rows, symmetry, packing, groups ? Groups::yes : Groups::no);
}

}  // namespace mirrorix
