#include "level_book.h"

#include <cstdint>
#include <new>
#include <stdexcept>
#include <utility>

#include "level/level_reader.h"
#include "mirrorix/symmetry.h"
#include "rewrite/level_writer.h"
#include "rewrite/transformations.h"
#include "stream/string_stream.h"

namespace {

using emscripten::val;

// The rows of a board drawn in the tool's plain form, CR LF after each.
val boardRows(const std::string& drawing) {
  val rows = val::array();
  size_t start = 0;
  while (start < drawing.size()) {
    size_t end = drawing.find("\r\n", start);
    if (end == std::string::npos) end = drawing.size();
    rows.call<void>("push", drawing.substr(start, end - start));
    start = end + 2;
  }
  return rows;
}

val stringList(const std::vector<std::string>& texts) {
  val list = val::array();
  for (const std::string& text : texts) list.call<void>("push", text);
  return list;
}

// Drawn size of a level's board: the grid less its one-cell margin.
size_t drawnWidth(const c_SqrSokobanLevel& level) {
  return level.board.columnCount() > 2 ? level.board.columnCount() - 2 : 0;
}
size_t drawnHeight(const c_SqrSokobanLevel& level) {
  return level.board.rowCount() > 2 ? level.board.rowCount() - 2 : 0;
}

}  // namespace

// The levels as the rewrite pass reads them, through the same level reader;
// a copy of each record with a board is kept. A board that cannot be held
// ends the reading as it ends the command line's run: the page then shows
// why instead of an uncaught error.
LevelBook::LevelBook(const std::string& bytes) {
  c_StringStream input;
  input.setContent(bytes);
  c_SqrSokobanLevel level;
  c_SqrSokobanLevel fileRecord;
  LevelReader reader(input, level, fileRecord);
  try {
    while (reader.readLevel()) {
      if (level.boardFirstLine == 0) continue;
      levels_.push_back(std::make_unique<c_SqrSokobanLevel>());
      levels_.back()->copyFrom(level);
    }
  } catch (const std::bad_alloc&) {
    failure_ = "out of memory";
  }
}

val LevelBook::list() const {
  val entries = val::array();
  for (const auto& level : levels_) {
    val entry = val::object();
    entry.set("line", level->boardFirstLine);
    entry.set("last", level->boardLastLine);
    entry.set("title", level->title);
    entry.set("width", drawnWidth(*level));
    entry.set("height", drawnHeight(*level));
    entries.call<void>("push", entry);
  }
  return entries;
}

val LevelBook::view(size_t index, int transformation, double maxCells) const {
  if (index >= levels_.size() || transformation < 0 || transformation > 8) return val::null();
  const bool allEight = transformation == 8;  // the option numbers of the command line
  const mirrorix::Symmetry shown = allEight ? mirrorix::Symmetry::identity : mirrorix::symmetryFromOption(transformation);
  c_SqrSokobanLevel& level = *levels_[index];
  const size_t width = drawnWidth(level);
  const size_t height = drawnHeight(level);
  if (static_cast<double>(width) * static_cast<double>(height) > maxCells) {
    val result = val::object();
    result.set("tooBig", true);
    result.set("width", width);
    result.set("height", height);
    return result;
  }
  // writeLevel turns the solutions in place; the record keeps the originals.
  // Under all eight the first copy is shown: the board as it stands.
  const std::vector<std::string> originals = level.solutions;
  try {
    c_StringStream before;
    const Options drawnRows;  // plain rows, no packing
    BoardDrawingRoom room;
    writeTransformedBoard(before, level, mirrorix::Symmetry::identity, drawnRows, room);
    c_StringStream after;
    writeLevel(after, level, boardSymmetries({.symmetry = shown, .allEight = allEight}).front(), drawnRows);
    const std::vector<std::string> solutions = std::exchange(level.solutions, originals);

    val result = val::object();
    result.set("before", boardRows(before.text()));
    result.set("after", boardRows(after.text()));
    result.set("solutions", stringList(solutions));
    return result;
  } catch (const std::bad_alloc&) {
    level.solutions = originals;
    val result = val::object();
    result.set("outOfMemory", true);
    return result;
  }
}
