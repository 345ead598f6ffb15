// Bodies of the program's own names, in a file of their own so that the
// calls in main.cpp go through the linker.
#include "own_names.h"

void BoardRows::add(std::string_view row, size_t column, bool last) {
  count_ += row.size() + column + (last ? 1000 : 0);
}

void BoardRows::clear() { count_ = 7; }

int LevelParser::take(std::string_view line, uint32_t lineNumber) {
  return base_ + static_cast<int>(line.size() * 100 + lineNumber);
}

void packText(std::string& text, const PackStyle& style) {
  text.insert(text.begin(), style.marker);
  text.push_back(style.marker);
}

void splitLines(std::string& text, const LineWidths& widths) {
  if (text.size() > widths.width) text.resize(widths.width);
  text.append("...");
}
