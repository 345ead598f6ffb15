/*
 * Keeps each added line back to back in one char buffer, with an extent per row; dropLast only
 * lowers the visible count, and the next add after a drop clears every row first.
 */
#include "level/board_rows.h"

#include <algorithm>
#include <cstring>

#include "stream/uninitialized_chars.h"

namespace mirrorix::internal {

void BoardRows::clear() {
  used_ = 0;
  rows_.clear();
  count_ = 0;
}

void BoardRows::add(std::string_view line, size_t length, bool drawnAsIs) {
  if (count_ != rows_.size()) clear();  // rows dropped before are forgotten now
  if (capacity_ - used_ < line.size()) {
    // Doubles, or fits the line with 4096 bytes to spare: from empty, a 10-byte line gives 4106.
    const size_t grown = std::max(2 * capacity_, used_ + line.size() + 4096);
    auto bigger = uninitializedChars(grown);
    if (used_ != 0) std::memcpy(bigger.get(), text_.get(), used_);
    text_ = std::move(bigger);
    capacity_ = grown;
  }
  if (!line.empty()) std::memcpy(text_.get() + used_, line.data(), line.size());
  // A floor row (length 0) is never drawn as is.
  rows_.push_back({used_, line.size(), length, drawnAsIs && length != 0});
  used_ += line.size();
  count_ = rows_.size();
}

// Clamps at zero; extents stay, so rawLine still reads dropped rows.
void BoardRows::dropLast(size_t count) { count_ = count < count_ ? count_ - count : 0; }

}  // namespace mirrorix::internal
