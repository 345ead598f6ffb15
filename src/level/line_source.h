// Where a level reader takes its lines from. The tool and the page read
// forward through the line reader (any stream: files, pipes, memory);
// ExtendedLevel::parse (extras, not linked by the tool) reads through
// StreamLines (extras/stream_lines.h) with the readLine of a random-access
// text stream, which leaves the stream just behind each line it hands out.
#pragma once

#include <string_view>

#include "stream/line_reader.h"

namespace mirrorix::internal {

class LineSource {
 public:
  virtual ~LineSource() = default;
  // The next line without its terminator, tabs expanded, valid until the
  // next call; false once no line is left.
  virtual bool next(std::string_view& line) = 0;
  // True when no line is left; consumes none.
  virtual bool atEnd() = 0;
  // True once a read failed: the input ended early.
  virtual bool failed() const = 0;
};

// Lines read forward in large blocks (LineReader).
class ForwardLines final : public LineSource {
 public:
  explicit ForwardLines(c_Stream& input) : reader_(input) {}
  explicit ForwardLines(std::string_view text) : reader_(text) {}
  bool next(std::string_view& line) override { return reader_.next(line); }
  bool atEnd() override { return reader_.atEnd(); }
  bool failed() const override { return reader_.failed(); }
  bool takeByteOrderMark() { return reader_.takeByteOrderMark(); }

 private:
  LineReader reader_;
};

}  // namespace mirrorix::internal
