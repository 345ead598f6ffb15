// The forward line reader of the rewrite pass. It pulls bytes from a stream
// with plain reads into one large buffer and hands out each line as a view
// into that buffer, so a line costs no copy and no system call. It never
// seeks and never asks for a size, so pipes, terminals and devices read like
// files. It cuts lines by the same rules as c_TextStream::readLine
// (stream/line_rules.h); tabs expand to stops every `tabWidth` columns.
// It finds line ends 64 bytes at a time (stream/line_end_block.h) and pops
// them from the block's bit mask one per line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "stream/line_end_block.h"
#include "stream/line_rules.h"

namespace mirrorix::internal {

class c_Stream;

class LineReader {
 public:
  explicit LineReader(c_Stream& source, uint32_t tabWidth = kTabWidth);
  // Lines of a text already in memory, read in place: no copy, no buffer.
  // `text` must outlive the reader.
  explicit LineReader(std::string_view text, uint32_t tabWidth = kTabWidth);

  // The next line without its terminator, valid until the next call; false
  // once the input is exhausted (or a read failed, see `failed`).
  bool next(std::string_view& line);

  // Takes a UTF-8 byte-order mark that opens the input, so that the first
  // line is read without it; true when there was one. Call before next().
  bool takeByteOrderMark();

  // True when no line is left; may read ahead, never consumes a line.
  bool atEnd() { return start_ == end_ && !fill(); }

  // True once a read reported an error: the input ended early.
  bool failed() const { return failed_; }

 private:
  // Reads more input behind the unread bytes, moving them to the front or
  // growing the buffer first so that each read asks for a large block.
  // False when the input is exhausted.
  bool fill();
  // Makes the block at `scanTo_` the current one: a full block where 64
  // bytes are at hand, else, once the input has ended, the bytes left.
  // False when it must wait for more input first.
  bool loadBlock();
  // Reads more input and starts scanning again at `resumeAt`, forgetting the
  // current block; its tabs before `resumeAt` are remembered for the line.
  void refill(size_t resumeAt);
  // Forgets the block's line ends and tabs before `start_`.
  void dropBitsBeforeStart();
  std::string_view expanded(std::string_view line);

  c_Stream* source_;  // null for a text in memory
  uint32_t tabWidth_;
  std::unique_ptr<char[]> buffer_;  // what was read from `source_`
  const char* bytes_;               // the bytes lines are cut from: `buffer_` or the text
  size_t capacity_;
  size_t start_ = 0;  // first unread byte
  size_t end_ = 0;    // one past the last byte read
  bool exhausted_ = false;
  bool failed_ = false;
  // The block being popped: line ends and tabs at or after `start_` in the
  // 64 bytes from `blockAt_`; `scanTo_` is where the next block begins.
  LineEndBlock block_;
  size_t blockAt_ = 0;
  size_t scanTo_ = 0;
  bool lineSawTab_ = false;  // a tab stands in the line before the current block
  std::string tabLine_;  // a line with tabs, expanded
};

}  // namespace mirrorix::internal
