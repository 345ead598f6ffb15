#include "level_book.h"

#include <cstdint>
#include <utility>

#include "app/level_writer.h"
#include "app/transformations.h"
#include "level/level_reader.h"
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

}  // namespace

// The levels as the rewrite pass reads them, through the same level reader;
// a copy of each record with a board is kept.
LevelBook::LevelBook(const std::string& bytes) {
  c_StringStream input;
  input.setContent(bytes);
  c_SqrSokobanLevel level;
  c_SqrSokobanLevel fileRecord;
  LevelReader reader(input, level, fileRecord);
  while (reader.readLevel()) {
    if (level.boardFirstLine == 0) continue;
    levels_.push_back(std::make_unique<c_SqrSokobanLevel>());
    levels_.back()->copyFrom(level);
  }
}

// Titles are left out: the model gives a level the header lines after its
// board, so a file that puts each title above its board would show every
// level with the title of the next.
val LevelBook::list() const {
  val entries = val::array();
  for (const auto& level : levels_) {
    val entry = val::object();
    entry.set("line", level->boardFirstLine);
    entries.call<void>("push", entry);
  }
  return entries;
}

val LevelBook::view(size_t index, int transformation) const {
  if (index >= levels_.size() || transformation < 0 || transformation > kAllTransformations) {
    return val::null();
  }
  c_SqrSokobanLevel& level = *levels_[index];
  c_StringStream before;
  const Options drawnRows;  // plain rows, no packing
  BoardDrawingRoom room;
  writeTransformedBoard(before, level, 0, drawnRows, room);
  // writeLevel turns the solutions in place; the record keeps the originals.
  // Under all eight the first copy is shown: the board as it stands.
  const std::vector<std::string> originals = level.solutions;
  c_StringStream after;
  writeLevel(after, level, boardTransformations(transformation).first, drawnRows);
  const std::vector<std::string> solutions = std::exchange(level.solutions, originals);

  val result = val::object();
  result.set("before", boardRows(before.text()));
  result.set("after", boardRows(after.text()));
  result.set("solutions", stringList(solutions));
  return result;
}
