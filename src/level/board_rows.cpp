#include "level/board_rows.h"

#include "level/character_classes.h"

namespace {

constexpr std::string_view kFloorRow = "-";

}  // namespace

void BoardRows::clear() {
  text_.clear();
  rows_.clear();
  count_ = 0;
}

void BoardRows::add(std::string_view line) {
  if (count_ != rows_.size()) clear();  // rows dropped before are forgotten now
  size_t length = line.size();
  while (length != 0 && isFloor(line[length - 1])) --length;
  rows_.push_back({text_.size(), line.size(), length});
  text_.append(line);
  count_ = rows_.size();
}

void BoardRows::dropLast(size_t count) { count_ = count < count_ ? count_ - count : 0; }

std::string_view BoardRows::row(size_t index) const {
  const Extent& extent = rows_[index];
  if (extent.rowLength == 0) return kFloorRow;
  return std::string_view(text_).substr(extent.start, extent.rowLength);
}

std::string_view BoardRows::rawLine(size_t index) const {
  const Extent& extent = rows_[index];
  return std::string_view(text_).substr(extent.start, extent.rawLength);
}
