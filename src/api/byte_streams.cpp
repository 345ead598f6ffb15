#include "api/byte_streams.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <span>

namespace mirrorix::internal {

namespace {

// A sink gets the output in chunks of about this size: large enough that a
// file sink writes each straight to the OS, small enough to stay in cache.
constexpr size_t kChunkSize = 256 * 1024;

}  // namespace

uint32_t SourceInput::read(void* buffer, uint32_t count) {
  setState(StreamState::succeeded);
  if (ended_) return 0;
  const size_t got = source_.read(std::span<char>(static_cast<char*>(buffer), count));
  if (got == 0) {
    ended_ = true;
    return 0;
  }
  bytesRead_ += std::min<size_t>(got, count);
  sink_.progress(bytesRead_);
  return static_cast<uint32_t>(std::min<size_t>(got, count));
}

char* BufferedOutput::room(size_t count) {
  size_t used = this->used();
  if (sink_ != nullptr && used != 0 && used + count > kChunkSize) {
    handOver();
    used = 0;
  }
  if (capacity_ - used < count) {
    // More output than memory can address is out of memory, as a failed
    // allocation says (not std::length_error).
    if (count > SIZE_MAX / 2 - used) throw std::bad_alloc();
    // Grows by doubling, so that the whole output of a one-shot rewrite
    // costs amortised constant time per byte.
    grow(std::max({used + count, capacity_ * 2, kChunkSize}));
  }
  lend(used, count);
  return buffer_.get() + used;
}

void BufferedOutput::grow(size_t capacity) {
  const size_t used = this->used();
  std::unique_ptr<char[]> bigger(new char[capacity]);  // not initialised
  if (used != 0) std::memcpy(bigger.get(), buffer_.get(), used);
  buffer_ = std::move(bigger);
  capacity_ = capacity;
  lend(used, 0);
}

void BufferedOutput::lend(size_t used, size_t least) {
  size_t end = capacity_;
  if (sink_ != nullptr) end = std::max(std::min(capacity_, kChunkSize), used + least);
  lendWindow(buffer_.get() + used, buffer_.get() + end);
}

uint32_t BufferedOutput::write(const void* buffer, uint32_t count) {
  setState(StreamState::succeeded);
  if (count == 0) return 0;  // no copy: the buffer may not exist yet
  if (sink_ != nullptr && count >= kChunkSize) {
    // A block as large as a chunk goes to the sink as it is.
    handOver();
    sink_->write(std::string_view(static_cast<const char*>(buffer), count));
    return count;
  }
  std::memcpy(room(count), buffer, count);
  commit(count);
  return count;
}

void BufferedOutput::writeLineBeyondWindow(std::string_view text) {
  char* out = room(text.size() + 2);
  std::char_traits<char>::copy(out, text.data(), text.size());  // nothing for no text, which may be null
  out[text.size()] = '\r';
  out[text.size() + 1] = '\n';
  commit(text.size() + 2);
}

void BufferedOutput::expect(size_t count) {
  if (count > capacity_ && count <= SIZE_MAX / 2) grow(count);
}

void BufferedOutput::handOver() {
  const size_t count = used();
  if (sink_ == nullptr || count == 0) return;
  lend(0, 0);  // emptied first: a sink that throws does not get the bytes twice
  sink_->write(std::string_view(buffer_.get(), count));
}

std::string BufferedOutput::take() {
  std::string text(buffer_.get(), used());
  lend(0, 0);
  return text;
}

}  // namespace mirrorix::internal
