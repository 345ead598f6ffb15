// A text stream that passes reads through to another one and keeps a copy of
// every line read, so that the copying pass of the rewrite can take the lines
// the parser has already read instead of reading the file a second time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "stream/text_stream.h"

class RecordingStream : public c_TextStream {
 public:
  explicit RecordingStream(c_TextStream& source) : source_(source) {}

  // Reads a line from the source and records it as read (tabs expanded).
  bool readLine(std::string& line, uint32_t tabWidth) override;
  bool isEof() override { return source_.isEof(); }

  // Takes the oldest recorded line not taken yet; false when there is none.
  // The view stays valid until dropTakenLines().
  bool takeLine(std::string_view& line);
  // Forgets the lines already taken, keeping those still to be taken.
  void dropTakenLines();

  // The rest passes straight through to the source.
  uint32_t read(void* buffer, uint32_t count) override { return source_.read(buffer, count); }
  uint32_t write(const void* buffer, uint32_t count) override { return source_.write(buffer, count); }
  bool isOpen() const override { return source_.isOpen(); }
  uint64_t size() override { return source_.size(); }
  uint64_t seek(int64_t offset, int origin) override { return source_.seek(offset, origin); }
  uint64_t tell() override { return source_.tell(); }
  bool lock(uint64_t offset, uint64_t length) override { return source_.lock(offset, length); }
  bool unlock(uint64_t offset, uint64_t length) override { return source_.unlock(offset, length); }

 private:
  c_TextStream& source_;
  std::string text_;                // recorded lines, back to back
  std::vector<size_t> lineEnds_;    // end of each recorded line in text_
  size_t taken_ = 0;                // lines taken so far
};
