// The levels of one file for the page's board view, read with the tool's
// level model exactly as the rewrite pass reads them, and drawn before and
// after a transformation by the tool's own level emission. Exposed to the
// page's worker through embind (mirrorix_web.cpp).
#pragma once

#include <emscripten/val.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "geometry/sqr_sokoban_level.h"

class LevelBook {
 public:
  // Reads every level of the file `bytes`; only records with a board are
  // kept. A board too large for memory stops the reading: the levels before
  // it stay, and failure() says what happened.
  explicit LevelBook(const std::string& bytes);

  // [{line, last, title, width, height}] per level: the first and last line
  // of its board, the title the model gives it ("" for none) and the size of
  // the board as drawn.
  emscripten::val list() const;

  // "" when every level was read, else why the reading stopped, in the
  // command line's words ("out of memory").
  std::string failure() const { return failure_; }

  // {before, after, solutions}: the board rows as the tool draws them
  // untransformed and under `transformation` (0 to 8), and the level's
  // solutions as the tool writes them then. With 8 the first of the eight
  // copies is shown, whose solutions stay as they are. A board of more than
  // `maxCells` cells is not drawn: {tooBig: true, width, height}. A board
  // that memory cannot hold twice gives {outOfMemory: true}. Null for an
  // index or transformation out of range.
  emscripten::val view(size_t index, int transformation, double maxCells) const;

 private:
  std::vector<std::unique_ptr<c_SqrSokobanLevel>> levels_;
  std::string failure_;
};
