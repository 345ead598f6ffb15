#include "stream/line_reader.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "stream/line_rules.h"
#include "stream/stream.h"
#include "stream/uninitialized_chars.h"

namespace mirrorix::internal {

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
      buffer_(uninitializedChars(kInitialCapacity)),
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
      auto bigger = uninitializedChars(grown);
      std::memcpy(bigger.get(), buffer_.get() + start_, unread);
      buffer_ = std::move(bigger);
      bytes_ = buffer_.get();
      capacity_ = grown;
    } else {
      std::memmove(buffer_.get(), buffer_.get() + start_, unread);
    }
    // The bytes moved to the front: so does the scan.
    scanTo_ = scanTo_ > start_ ? scanTo_ - start_ : 0;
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
  for (;;) {
    if (block_.ends != 0) {
      const size_t at = blockAt_ + static_cast<size_t>(std::countr_zero(block_.ends));
      const bool cr = bytes_[at] == '\r';
      if (cr && at + 1 == end_ && !exhausted_) {
        refill(at);  // only the next byte tells a CR LF from a lone CR
        continue;
      }
      const size_t terminator = cr && at + 1 < end_ && bytes_[at + 1] == '\n' ? 2 : 1;
      const uint64_t before = (uint64_t{1} << (at - blockAt_)) - 1;
      const bool sawTab = lineSawTab_ || (block_.tabs & before) != 0;
      line = std::string_view(bytes_ + start_, at - start_);
      start_ = at + terminator;
      dropBitsBeforeStart();
      lineSawTab_ = false;
      if (sawTab) line = expanded(line);
      return true;
    }
    // No line end left in the block: its tabs belong to the line.
    lineSawTab_ = lineSawTab_ || block_.tabs != 0;
    block_.tabs = 0;
    if (loadBlock()) continue;
    if (!exhausted_) {
      refill(scanTo_);
      continue;
    }
    // The input has ended and no line end is left: the rest is the last line.
    if (start_ == end_) return false;
    line = std::string_view(bytes_ + start_, end_ - start_);
    const bool sawTab = lineSawTab_;
    start_ = end_;
    lineSawTab_ = false;
    if (sawTab) line = expanded(line);
    return true;
  }
}

bool LineReader::loadBlock() {
  if (scanTo_ + kLineEndBlockSize <= end_) {
    block_ = scanLineEndBlock(bytes_ + scanTo_);
  } else if (exhausted_ && scanTo_ < end_) {
    // The last bytes, fewer than a block: scanned from a copy padded with
    // NULs, which are neither line ends nor tabs.
    char tail[kLineEndBlockSize] = {};
    std::memcpy(tail, bytes_ + scanTo_, end_ - scanTo_);
    block_ = scanLineEndBlock(tail);
  } else {
    return false;
  }
  blockAt_ = scanTo_;
  scanTo_ = std::min(scanTo_ + kLineEndBlockSize, end_);
  dropBitsBeforeStart();
  return true;
}

void LineReader::refill(size_t resumeAt) {
  const uint64_t before = resumeAt - blockAt_ < kLineEndBlockSize ? (uint64_t{1} << (resumeAt - blockAt_)) - 1 : ~0ULL;
  lineSawTab_ = lineSawTab_ || (block_.tabs & before) != 0;
  block_ = {};
  scanTo_ = resumeAt;
  fill();  // moves `scanTo_` with the bytes; sets `exhausted_` when no byte comes
}

void LineReader::dropBitsBeforeStart() {
  if (start_ <= blockAt_) return;
  const size_t used = start_ - blockAt_;
  const uint64_t keep = used < kLineEndBlockSize ? ~0ULL << used : 0;
  block_.ends &= keep;
  block_.tabs &= keep;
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

}  // namespace mirrorix::internal
