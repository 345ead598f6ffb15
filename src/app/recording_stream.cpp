/*
 * Keeps every line read from the source back to back in one string, with each line's end offset.
 * takeLine hands these lines out in order as views, and dropTakenLines moves the untaken tail to
 * the front.
 */
#include "app/recording_stream.h"

bool RecordingStream::readLine(std::string& line, uint32_t tabWidth) {
  const bool result = source_.readLine(line, tabWidth);
  text_.append(line);
  lineEnds_.push_back(text_.size());
  return result;
}

bool RecordingStream::takeLine(std::string_view& line) {
  if (taken_ == lineEnds_.size()) return false;
  const size_t start = taken_ == 0 ? 0 : lineEnds_[taken_ - 1];
  line = std::string_view(text_).substr(start, lineEnds_[taken_] - start);
  ++taken_;
  return true;
}

void RecordingStream::dropTakenLines() {
  if (taken_ == 0) return;
  const size_t cut = lineEnds_[taken_ - 1];
  text_.erase(0, cut);
  lineEnds_.erase(lineEnds_.begin(), lineEnds_.begin() + static_cast<std::ptrdiff_t>(taken_));
  for (size_t& end : lineEnds_) end -= cut;
  taken_ = 0;
}
