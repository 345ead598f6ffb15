// A stream whose bytes live in memory, with the random access of every text
// stream: a file in memory for tests and for callers of the level-format
// classes. Neither the tool, the public interface nor the page uses it: the
// tool draws and packs boards straight in its output buffer, and the public
// interface reads texts in place and writes through streams of its own.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "stream/text_stream.h"

namespace mirrorix::internal {

class c_StringStream : public c_TextStream {
 public:
  explicit c_StringStream(const char* initialText = nullptr);
  ~c_StringStream() override;

  // A copy of the whole content, wherever the position stands.
  std::string text() const { return content_; }
  // The whole content, wherever the position stands.
  const std::string& content() const { return content_; }
  // Replaces the content by `bytes`; the position stays where it is.
  void setContent(std::string bytes) { content_ = std::move(bytes); }

  void attach(platform::FileHandle handle, HandleOwnership ownership) override;  // keeps no handle
  uint32_t read(void* buffer, uint32_t count) override;
  // At or past the end appends; inside overwrites; across the end overwrites
  // and extends. A position beyond the end writes at the end (no gap).
  uint32_t write(const void* buffer, uint32_t count) override;
  using c_Stream::write;
  bool isOpen() const override { return true; }
  uint64_t size() override { return content_.size(); }
  // The new position is not checked against the length: beyond the end,
  // reads give nothing and writes append. Any other origin leaves the
  // position where it is.
  uint64_t seek(int64_t offset, SeekOrigin origin) override;
  uint64_t tell() override { return position_; }
  bool lock(uint64_t, uint64_t) override { return true; }
  bool unlock(uint64_t, uint64_t) override { return true; }

 protected:
  std::string_view bufferedBytes() override;
  void skipBuffered(size_t count) override { position_ += count; }

 private:
  uint64_t position_ = 0;  // may lie beyond the end after a seek
  std::string content_;
};

}  // namespace mirrorix::internal
