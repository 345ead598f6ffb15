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
  if (sink_ != nullptr && used_ != 0 && used_ + count > kChunkSize) handOver();
  if (capacity_ - used_ < count) {
    // More output than memory can address is out of memory, as a failed
    // allocation says (not std::length_error).
    if (count > SIZE_MAX / 2 - used_) throw std::bad_alloc();
    // Grows by doubling, so that the whole output of a one-shot rewrite
    // costs amortised constant time per byte.
    grow(std::max({used_ + count, capacity_ * 2, kChunkSize}));
  }
  return buffer_.get() + used_;
}

void BufferedOutput::grow(size_t capacity) {
  std::unique_ptr<char[]> bigger(new char[capacity]);  // not initialised
  if (used_ != 0) std::memcpy(bigger.get(), buffer_.get(), used_);
  buffer_ = std::move(bigger);
  capacity_ = capacity;
}

uint32_t BufferedOutput::write(const void* buffer, uint32_t count) {
  setState(StreamState::succeeded);
  if (sink_ != nullptr && count >= kChunkSize) {
    // A block as large as a chunk goes to the sink as it is.
    handOver();
    sink_->write(std::string_view(static_cast<const char*>(buffer), count));
    return count;
  }
  std::memcpy(room(count), buffer, count);
  used_ += count;
  return count;
}

void BufferedOutput::writeLine(std::string_view text) {
  char* out = room(text.size() + 2);
  std::memcpy(out, text.data(), text.size());
  out[text.size()] = '\r';
  out[text.size() + 1] = '\n';
  used_ += text.size() + 2;
}

char* BufferedOutput::reserve(size_t count) { return room(count); }

void BufferedOutput::expect(size_t count) {
  if (count > capacity_ && count <= SIZE_MAX / 2) grow(count);
}

void BufferedOutput::handOver() {
  if (sink_ == nullptr || used_ == 0) return;
  const size_t count = used_;
  used_ = 0;  // emptied first: a sink that throws does not get the bytes twice
  sink_->write(std::string_view(buffer_.get(), count));
}

std::string BufferedOutput::take() {
  std::string text(buffer_.get(), used_);
  used_ = 0;
  return text;
}

}  // namespace mirrorix::internal
