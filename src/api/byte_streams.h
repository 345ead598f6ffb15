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
// place (reserve/commit). Without a sink the buffer is the result and only
// grows; with one it is handed to the sink whenever it holds a chunk. The
// buffer's memory is not initialised: every byte of it is written before
// it is read.
class BufferedOutput final : public c_Stream {
 public:
  explicit BufferedOutput(mirrorix::ByteSink* sink = nullptr) : sink_(sink) {}

  uint32_t read(void*, uint32_t) override { return 0; }
  uint32_t write(const void* buffer, uint32_t count) override;
  using c_Stream::write;
  void writeLine(std::string_view text) override;
  char* reserve(size_t count) override;
  void commit(size_t count) override { used_ += count; }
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

 private:
  // Room for `count` more bytes behind the gathered ones.
  char* room(size_t count);
  // A buffer of at least `capacity` bytes holding the gathered ones.
  void grow(size_t capacity);

  mirrorix::ByteSink* sink_;
  std::unique_ptr<char[]> buffer_;
  size_t capacity_ = 0;
  size_t used_ = 0;
};

}  // namespace mirrorix::internal
