// The WebAssembly entry of the page: runs the tool's own command line on
// files that the page put into Emscripten's in-memory file system, and reads
// the levels of a file with the level model so the page can draw the boards
// and play the solutions. Called from mirrorix-worker.js through embind; the
// rewrite itself is the same code as in the command-line binary.
#include <emscripten/bind.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/command_line.h"
#include "app/level_writer.h"
#include "geometry/sqr_sokoban_level.h"
#include "stream/string_stream.h"

namespace {

using emscripten::val;

// Points descriptor 1, where the platform layer writes standard output, at
// the in-memory file `path`, emptied first. Should that fail, descriptor 1 is
// left closed, and the tool reports it as the binary does a closed output.
void redirectStandardOutput(const std::string& path) {
  const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (file < 0 || dup2(file, STDOUT_FILENO) != STDOUT_FILENO) close(STDOUT_FILENO);
  if (file >= 0 && file != STDOUT_FILENO) close(file);
}

// Runs the tool with `args` (the arguments after the program name) in the
// current folder, standard output going to the file `stdoutPath`. Returns
// {status, stderr}; the caller reads standard output from the file.
val runTool(val args, const std::string& stdoutPath) {
  const std::vector<std::string> arguments = emscripten::vecFromJSArray<std::string>(args);
  std::vector<const char*> argv{"mirrorix"};
  for (const std::string& argument : arguments) argv.push_back(argument.c_str());

  redirectStandardOutput(stdoutPath);
  std::ostringstream console;
  const int status = runCommandLine(static_cast<int>(argv.size()), argv.data(), console);
  val outcome = val::object();
  outcome.set("status", status);
  outcome.set("stderr", console.str());
  return outcome;
}

constexpr int kPlainRows = 0;
constexpr int kAllTransformations = 8;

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

// The levels of one file, read as the rewrite pass reads them: one record
// per parse call, header values before a board kept apart. Only records with
// a board are kept; a view draws a board before and after a transformation.
class LevelBook {
 public:
  explicit LevelBook(const std::string& bytes) {
    c_StringStream input;
    input.content = bytes;
    c_SqrSokobanLevel fileRecord;
    std::string heldLine;
    uint32_t linesRead = 0;
    while (!input.isEof()) {
      auto level = std::make_unique<c_SqrSokobanLevel>();
      const uint32_t before = linesRead;
      linesRead = level->parse(input, heldLine, linesRead, &fileRecord, &fileRecord,
                               c_SokobanLevel::kReadSolutions, nullptr, false);
      if (level->boardFirstLine != 0) levels_.push_back(std::move(level));
      if (linesRead == before) break;  // nothing read: never loop
    }
  }

  // [{line}] per level, `line` being the first line of its board. (Titles
  // are left out: the model gives a level the header lines after its board,
  // and files that put the title above the board would show the wrong one.)
  val list() const {
    val entries = val::array();
    for (const auto& level : levels_) {
      val entry = val::object();
      entry.set("line", level->boardFirstLine);
      entries.call<void>("push", entry);
    }
    return entries;
  }

  // {before, after, solutions}: the board rows as the tool draws them
  // untransformed and under `transformation`, and the level's solutions as
  // the tool writes them under it. With 8 the first of the eight copies is
  // shown, whose solutions stay as they are. Null for an index out of range.
  val view(size_t index, int transformation) const {
    if (index >= levels_.size() || transformation < 0 || transformation > kAllTransformations) {
      return val::null();
    }
    c_SqrSokobanLevel& level = *levels_[index];
    const bool allEight = transformation == kAllTransformations;
    const int shown = allEight ? 0 : transformation;

    c_StringStream before;
    writeLevel(before, level, 0, kPlainRows, false, false);
    // writeLevel turns the solutions in place; the record keeps the originals.
    const std::vector<std::string> originals = level.solutions;
    c_StringStream after;
    writeLevel(after, level, shown, kPlainRows, false, !allEight);
    const std::vector<std::string> solutions = std::exchange(level.solutions, originals);

    val result = val::object();
    result.set("before", boardRows(before.text()));
    result.set("after", boardRows(after.text()));
    result.set("solutions", stringList(solutions));
    return result;
  }

  size_t size() const { return levels_.size(); }

 private:
  std::vector<std::unique_ptr<c_SqrSokobanLevel>> levels_;
};

}  // namespace

EMSCRIPTEN_BINDINGS(mirrorix) {
  emscripten::function("runTool", &runTool);
  emscripten::class_<LevelBook>("LevelBook")
      .constructor<const std::string&>()
      .function("list", &LevelBook::list)
      .function("view", &LevelBook::view)
      .function("size", &LevelBook::size);
}
