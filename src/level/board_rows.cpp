#include "level/board_rows.h"

void BoardRows::clear() {
  text_.clear();
  rows_.clear();
  count_ = 0;
}

void BoardRows::add(std::string_view line, size_t length) {
  if (count_ != rows_.size()) clear();  // rows dropped before are forgotten now
  rows_.push_back({text_.size(), line.size(), length});
  text_.append(line);
  count_ = rows_.size();
}

void BoardRows::dropLast(size_t count) { count_ = count < count_ ? count_ - count : 0; }

