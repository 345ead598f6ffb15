#include "stream/line_reader.h"

#include <algorithm>
#include <cstring>

#include "stream/line_scan.h"
#include "stream/stream.h"
#include "stream/text_stream.h"

namespace {

constexpr size_t kInitialCapacity = 256 * 1024;
// Every read asks for at least this much, so that a file stream passes it
// straight to the OS instead of through its own smaller buffer.
constexpr size_t kMinimumRead = 128 * 1024;
constexpr uint32_t kLargestRead = 1u << 30;

}  // namespace

LineReader::LineReader(c_Stream& source, uint32_t tabWidth)
    : source_(source),
      tabWidth_(tabWidth),
      buffer_(std::make_unique<char[]>(kInitialCapacity)),
      capacity_(kInitialCapacity) {}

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
      capacity_ = grown;
    } else {
      std::memmove(buffer_.get(), buffer_.get() + start_, unread);
    }
    start_ = 0;
    end_ = unread;
  }
  const auto wanted = static_cast<uint32_t>(std::min<size_t>(capacity_ - end_, kLargestRead));
  const uint32_t got = source_.read(buffer_.get() + end_, wanted);
  if (got == 0) {
    exhausted_ = true;
    failed_ = source_.state != c_Stream::kSucceeded;
    return false;
  }
  end_ += got;
  return true;
}

bool LineReader::next(std::string_view& line) {
  size_t scanned = start_;  // bytes before this hold no terminator
  bool sawTab = false;
  for (;;) {
    const char* base = buffer_.get();
    size_t at = scanned + findLineEnd(base + scanned, end_ - scanned, sawTab);
    if (at < end_) {
      size_t terminator = 1;
      if (base[at] == '\r') {
        // Whether an LF follows may only show after the next read.
        if (at + 1 == end_) {
          const size_t offset = at - start_;
          const bool more = fill();  // may move the unread bytes
          at = start_ + offset;
          base = buffer_.get();
          if (more) {
            scanned = at;  // the CR is looked at again
            continue;
          }
        } else if (base[at + 1] == '\n') {
          terminator = 2;
        }
      }
      line = std::string_view(base + start_, at - start_);
      start_ = at + terminator;
      if (sawTab) line = expanded(line);
      return true;
    }
    const size_t offset = end_ - start_;
    if (!fill()) {
      if (start_ == end_) return false;
      line = std::string_view(buffer_.get() + start_, end_ - start_);  // the last line, unterminated
      start_ = end_;
      if (sawTab) line = expanded(line);
      return true;
    }
    scanned = start_ + offset;
  }
}

std::string_view LineReader::expanded(std::string_view line) {
  tabLine_.assign(line);
  expandTabs(tabLine_, tabWidth_);
  return tabLine_;
}
