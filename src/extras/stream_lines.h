// Lines read one at a time with c_TextStream::readLine, as a level reader's
// line source: ExtendedLevel::parse reads through it, so that the stream
// stands just behind the last line taken. Kept for callers of the library;
// the tool reads forward through ForwardLines (level/line_source.h).
#pragma once

#include <string>
#include <string_view>

#include "level/line_source.h"
#include "stream/line_rules.h"
#include "stream/text_stream.h"

namespace mirrorix::internal {

class StreamLines final : public LineSource {
 public:
  explicit StreamLines(c_TextStream& input) : input_(input) {}
  bool next(std::string_view& line) override {
    if (input_.isEof() || !input_.readLine(line_, kTabWidth)) return false;
    line = line_;
    return true;
  }
  bool atEnd() override { return input_.isEof(); }
  bool failed() const override { return input_.readFailed(); }

 private:
  c_TextStream& input_;
  std::string line_;
};

}  // namespace mirrorix::internal
