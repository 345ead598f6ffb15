// The program's own global names. The parameter lists are those of the
// library's namesakes, so a library that kept these names global would give
// the same linker symbols: a duplicate definition, or one body for both.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

struct PackStyle {
  char marker;
};

struct LineWidths {
  size_t width;
};

class BoardRows {
 public:
  void add(std::string_view row, size_t column, bool last);
  void clear();
  size_t count() const { return count_; }

 private:
  size_t count_ = 0;
};

class LevelParser {
 public:
  explicit LevelParser(int base) : base_(base) {}
  int take(std::string_view line, uint32_t lineNumber);

 private:
  int base_;
};

// Wraps `text` in the marker: "[text]" style, nothing like a packed text.
void packText(std::string& text, const PackStyle& style);
// Cuts `text` to its first `width` bytes and appends "...".
void splitLines(std::string& text, const LineWidths& widths);
