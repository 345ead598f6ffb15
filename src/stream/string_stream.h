// A stream whose bytes live in memory. Boards are drawn into one with the
// ordinary stream operations and taken out with `text` to be packed.
#pragma once

#include <cstdint>
#include <string>

#include "stream/text_stream.h"

class c_StringStream : public c_TextStream {
 public:
  explicit c_StringStream(const char* initialText = nullptr);
  ~c_StringStream() override;

  // A copy of the whole content, wherever the position stands.
  std::string text() const { return content; }

  void attach(platform::FileHandle handle, bool owned) override;  // keeps no handle
  uint32_t read(void* buffer, uint32_t count) override;
  // At or past the end appends; inside overwrites; across the end overwrites
  // and extends. A position beyond the end writes at the end (no gap).
  uint32_t write(const void* buffer, uint32_t count) override;
  using c_Stream::write;
  bool isOpen() const override { return true; }
  uint64_t size() override { return content.size(); }
  uint64_t seek(int64_t offset, int origin) override;
  uint64_t tell() override { return position; }
  bool lock(uint64_t, uint64_t) override { return true; }
  bool unlock(uint64_t, uint64_t) override { return true; }

  uint64_t position = 0;
  std::string content;

 protected:
  std::string_view bufferedBytes() override;
  void skipBuffered(size_t count) override { position += count; }
};
