// The streams through which the public interface feeds the rewrite pass:
// input from a caller's ByteSource (a text in memory is read in place, with
// no stream), output into a string or in chunks to a caller's ByteSink.
// Internal to the api library.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "mirrorix/rewrite.h"
#include "stream/stream.h"

namespace mirrorix::internal {

// The bytes a caller's ByteSource gives, read forward, with progress
// reported to `sink`.
class SourceInput final : public c_Stream {
 public:
  SourceInput(mirrorix::ByteSource& source, mirrorix::ByteSink& sink) : source_(source), sink_(sink) {}
  uint32_t read(void* buffer, uint32_t count) override;
  uint32_t write(const void*, uint32_t) override { return 0; }
  using c_Stream::write;
  bool isOpen() const override { return true; }
  bool readLine(std::string&, uint32_t) override { return false; }
  bool isEof() override { return ended_; }

 private:
  mirrorix::ByteSource& source_;
  mirrorix::ByteSink& sink_;
  uint64_t bytesRead_ = 0;
  bool ended_ = false;
};

// Output gathered in a buffer that the writers of the rewrite pass fill in
// place: the buffer's free room is the window the stream lends, so most
// writes are a copy inline (see c_Stream). Without a sink the buffer is the
// result and only grows; with one it is handed to the sink whenever it holds
// a chunk. The buffer's memory is not initialised: every byte of it is
// written before it is read.
class BufferedOutput final : public c_Stream {
 public:
  explicit BufferedOutput(mirrorix::ByteSink* sink = nullptr) : sink_(sink) {}

  uint32_t read(void*, uint32_t) override { return 0; }
  uint32_t write(const void* buffer, uint32_t count) override;
  using c_Stream::write;
  bool isOpen() const override { return true; }
  bool readLine(std::string&, uint32_t) override { return false; }
  bool isEof() override { return true; }

  // Makes room for `count` bytes of output at once, for a caller that knows
  // about how much is coming (growing by doubling copies what was gathered).
  void expect(size_t count);
  // Hands what is gathered to the sink (a no-op without one).
  void handOver();
  // The gathered bytes as a string (without a sink: the whole output).
  std::string take();

 protected:
  void writeLineBeyondWindow(std::string_view text) override;
  char* reserveBeyondWindow(size_t count) override { return room(count); }

 private:
  // The count of gathered bytes: they end where the window begins.
  size_t used() const { return windowNext() == nullptr ? 0 : static_cast<size_t>(windowNext() - buffer_.get()); }
  // Room for `count` more bytes behind the gathered ones.
  char* room(size_t count);
  // A buffer of at least `capacity` bytes holding the gathered ones.
  void grow(size_t capacity);
  // Lends the room behind the first `used` bytes, at least `least` bytes of
  // it; with a sink no further than a chunk, so that a write that would
  // fill a chunk takes the path that hands it over.
  void lend(size_t used, size_t least);

  mirrorix::ByteSink* sink_;
  std::unique_ptr<char[]> buffer_;
  size_t capacity_ = 0;
};

}  // namespace mirrorix::internal
