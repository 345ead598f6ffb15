#include "stream/line_reader.h"

#include <algorithm>
#include <cstring>

#include "stream/line_rules.h"
#include "stream/stream.h"

namespace {

constexpr size_t kInitialCapacity = 256 * 1024;
// Every read asks for at least this much, so that a file stream passes it
// straight to the OS instead of through its own smaller buffer.
constexpr size_t kMinimumRead = 128 * 1024;
constexpr uint32_t kLargestRead = 1u << 30;

}  // namespace

LineReader::LineReader(c_Stream& source, uint32_t tabWidth)
    : source_(&source),
      tabWidth_(tabWidth),
      buffer_(std::make_unique<char[]>(kInitialCapacity)),
      bytes_(buffer_.get()),
      capacity_(kInitialCapacity) {}

LineReader::LineReader(std::string_view text, uint32_t tabWidth)
    : source_(nullptr),
      tabWidth_(tabWidth),
      bytes_(text.data()),
      capacity_(text.size()),
      end_(text.size()),
      exhausted_(true) {}

bool LineReader::fill() {
  if (exhausted_) return false;
  if (capacity_ - end_ < kMinimumRead) {
    const size_t unread = end_ - start_;
    if (capacity_ - unread < kMinimumRead) {
      // A line longer than the buffer: grow, never cut it.
      const size_t grown = std::max(capacity_ * 2, unread + kMinimumRead);
      auto bigger = std::make_unique<char[]>(grown);
      std::memcpy(bigger.get(), buffer_.get() + start_, unread);
      buffer_ = std::move(bigger);
      bytes_ = buffer_.get();
      capacity_ = grown;
    } else {
      std::memmove(buffer_.get(), buffer_.get() + start_, unread);
    }
    start_ = 0;
    end_ = unread;
  }
  const auto wanted = static_cast<uint32_t>(std::min<size_t>(capacity_ - end_, kLargestRead));
  const uint32_t got = source_->read(buffer_.get() + end_, wanted);
  if (got == 0) {
    exhausted_ = true;
    failed_ = source_->state() != StreamState::succeeded;
    return false;
  }
  end_ += got;
  return true;
}

bool LineReader::next(std::string_view& line) {
  LineScan scan;  // offsets from `start_`, which fill() keeps pointing at the line
  for (;;) {
    const std::string_view bytes(bytes_ + start_, end_ - start_);
    const MoreInput more = exhausted_ ? MoreInput::ended : MoreInput::mayFollow;
    if (const std::optional<LineEnd> end = findLineEnd(bytes, more, scan)) {
      if (bytes.empty()) return false;  // no line left
      line = bytes.substr(0, end->length);
      start_ += end->length + end->terminator;
      if (scan.sawTab) line = expanded(line);
      return true;
    }
    fill();  // sets `exhausted_` when no byte comes
  }
}

bool LineReader::takeByteOrderMark() {
  while (end_ - start_ < kByteOrderMark.size() && fill()) {
  }
  if (!std::string_view(bytes_ + start_, end_ - start_).starts_with(kByteOrderMark)) return false;
  start_ += kByteOrderMark.size();
  return true;
}

std::string_view LineReader::expanded(std::string_view line) {
  tabLine_.assign(line);
  expandTabs(tabLine_, tabWidth_);
  return tabLine_;
}
