/*
 * Trims plain rows the way the command line reads them, then builds the grid with
 * c_SqrSokobanLevel::setBoard, so margin and padding come from the same builder the parser uses.
 */
#include "geometry/board_as_read.h"

#include <algorithm>
#include <utility>

#include "geometry/sqr_sokoban_level.h"
#include "level/character_classes.h"

namespace mirrorix::internal {

namespace {

// An empty row holds no content, since all_of is true on an empty range.
bool holdsContent(std::string_view row) { return !std::all_of(row.begin(), row.end(), isFloor); }

}  // namespace

std::vector<std::string> rowsAsRead(std::span<const std::string_view> rows) {
  const auto first = std::find_if(rows.begin(), rows.end(), holdsContent);
  if (first == rows.end()) return {rows.begin(), rows.end()};
  // base() turns the reverse match into one past the last row with content.
  const auto last = std::find_if(rows.rbegin(), rows.rend(), holdsContent).base();
  std::vector<std::string> read;
  read.reserve(static_cast<size_t>(last - first));
  for (auto row = first; row != last; ++row) {
    // Only trailing floor is cut; floor inside a row stays.
    size_t end = row->size();
    while (end != 0 && isFloor((*row)[end - 1])) --end;
    read.emplace_back(row->substr(0, end));
  }
  return read;
}

BoardGrid boardGridAsRead(std::span<const std::string_view> rows) {
  c_SqrSokobanLevel level;
  level.setBoard(rowsAsRead(rows));
  // The grid is moved out of the temporary level rather than copied.
  return std::move(level.board);
}

}  // namespace mirrorix::internal
