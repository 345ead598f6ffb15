// Boards as plain values, drawn by the writer of the rewrite pass.
#include "mirrorix/board.h"

#include <algorithm>

#include "api/byte_streams.h"
#include "geometry/sqr_sokoban_level.h"
#include "level/character_classes.h"
#include "rewrite/level_writer.h"

namespace mirrorix {
namespace {

bool holdsContent(std::string_view row) { return !std::all_of(row.begin(), row.end(), isFloor); }

// `rows` as the command line reads the rows of a board: the floor at the end
// of a row is no part of it (it does not widen the board), rows of floor
// alone at the top and bottom are dropped, and those between are floor rows.
// Rows without any content are left as they are.
std::vector<std::string> rowsAsRead(std::span<const std::string_view> rows) {
  const auto first = std::find_if(rows.begin(), rows.end(), holdsContent);
  if (first == rows.end()) return {rows.begin(), rows.end()};
  const auto last = std::find_if(rows.rbegin(), rows.rend(), holdsContent).base();
  std::vector<std::string> read;
  read.reserve(static_cast<size_t>(last - first));
  for (auto row = first; row != last; ++row) {
    size_t end = row->size();
    while (end != 0 && isFloor((*row)[end - 1])) --end;
    read.emplace_back(row->substr(0, end));
  }
  return read;
}

// The board of `rows` as the rewrite pass writes it under `options`, each
// line ended by CR LF.
std::string drawn(std::span<const std::string_view> rows, Symmetry symmetry, const Options& options) {
  c_SqrSokobanLevel level;
  level.setBoard(rowsAsRead(rows));
  BufferedOutput out;
  BoardDrawingRoom room;
  if (!level.board.empty()) writeTransformedBoard(out, level, symmetry, options, room);
  return out.take();
}

}  // namespace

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
  return transformBoard(std::span<const std::string_view>(rows.begin(), rows.size()), symmetry);
}

std::string packBoard(std::span<const std::string_view> rows, Symmetry symmetry, BoardPacking packing, bool groups) {
  std::string text = drawn(rows, symmetry, Options{.boards = packing, .groups = groups});
  if (text.ends_with("\r\n")) text.resize(text.size() - 2);
  return text;
}

}  // namespace mirrorix
