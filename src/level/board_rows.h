// The rows of a board as the parser collects them: each raw line kept as it
// was read, back to back in one buffer that is reused from level to level,
// and beside it the row as the board sees it (floor characters trimmed at the
// end; a floor row as "-"). The raw lines stay readable after rows are
// dropped, so a reader can still copy them as text.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace mirrorix::internal {

class BoardRows {
 public:
  // Forgets every row; the buffers keep their room.
  void clear();
  // Adds `line` as the next row, of which the board takes the first
  // `length` bytes (0: a floor row). The raw lines of dropped rows go first.
  // `drawnAsIs`: the caller knows that the line holds only spaces and
  // standard letters, so a drawing may copy it instead of mapping each byte.
  void add(std::string_view line, size_t length, bool drawnAsIs = false);
  // Drops the last `count` rows from the board; their raw lines stay.
  void dropLast(size_t count);

  size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  // Row `index` as the board sees it.
  std::string_view row(size_t index) const {
    const Extent& extent = rows_[index];
    if (extent.rowLength == 0) return "-";
    return {text_.get() + extent.start, extent.rowLength};
  }
  // Whether row `index` is drawn as it stands (see add).
  bool drawnAsIs(size_t index) const { return rows_[index].drawnAsIs; }
  // The line row `index` was read from, for any row added since clear().
  std::string_view rawLine(size_t index) const {
    const Extent& extent = rows_[index];
    return {text_.get() + extent.start, extent.rawLength};
  }
  size_t rawCount() const { return rows_.size(); }

 private:
  struct Extent {
    size_t start;
    size_t rawLength;
    size_t rowLength;  // 0: a floor row
    bool drawnAsIs;
  };
  // The raw lines back to back; a plain buffer, as appending a row is the
  // inner step of reading a board.
  std::unique_ptr<char[]> text_;
  size_t used_ = 0;
  size_t capacity_ = 0;
  std::vector<Extent> rows_;
  size_t count_ = 0;
};

}  // namespace mirrorix::internal
