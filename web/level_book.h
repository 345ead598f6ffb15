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
  // Reads every level of the file `bytes`; only records with a board are kept.
  explicit LevelBook(const std::string& bytes);

  // [{line}] per level, `line` being the first line of its board.
  emscripten::val list() const;

  // {before, after, solutions}: the board rows as the tool draws them
  // untransformed and under `transformation` (0 to 8), and the level's
  // solutions as the tool writes them then. With 8 the first of the eight
  // copies is shown, whose solutions stay as they are. Null for an index or
  // transformation out of range.
  emscripten::val view(size_t index, int transformation) const;

 private:
  std::vector<std::unique_ptr<c_SqrSokobanLevel>> levels_;
};
