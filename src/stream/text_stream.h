// A stream with random access and line reading. `readLine` and `isEof` are
// written only in terms of `read`, `size`, `tell` and `seek`, so every text
// stream (file or string) reads lines the same way, by the line rules of
// stream/line_rules.h: LF, CR LF and a lone CR all end a line, every other
// byte (NUL included) is kept.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "stream/line_rules.h"
#include "stream/stream.h"

namespace mirrorix::internal {

// Where `seek` counts its offset from. The values are those of the stream
// interface's origin numbers.
enum class SeekOrigin : int { begin = 0, current = 1, end = 2 };

class c_TextStream : public c_Stream {
 public:
  // The tool reads its input with LineReader (stream/line_reader.h); readLine
  // and isEof serve ExtendedLevel::parse (extras) and other callers of the
  // library.
  // Always returns true; at the end of the input `line` comes back empty.
  // A read that delivers nothing while bytes remain ends the input early and
  // sets `readFailed()`, so that readers never loop forever.
  bool readLine(std::string& line, uint32_t tabWidth) override;
  bool isEof() override;  // tell() >= size()

  virtual uint64_t size() = 0;
  // Moves the position `offset` bytes from `origin`; returns the new
  // position. An origin outside the three named ones (cast from a number) is
  // each stream's own affair: see c_FileStream and c_StringStream (extras).
  virtual uint64_t seek(int64_t offset, SeekOrigin origin) = 0;
  virtual uint64_t tell() = 0;
  virtual bool lock(uint64_t offset, uint64_t length) = 0;
  virtual bool unlock(uint64_t offset, uint64_t length) = 0;

  // True once a read failed to deliver bytes that the size promised: the
  // input ended early, and isEof() answers true from then on (sticky).
  bool readFailed() const { return readFailed_; }
  // Records that reading this stream by other means (LineReader) failed.
  void noteReadFailure() { readFailed_ = true; }

 protected:
  // Lends the bytes that follow the current position and are already in
  // memory (a stream may refill its buffer once to have some). The line
  // reader finds most lines inside them and skips the chunked read-ahead;
  // an empty view makes it take the general path. Results are the same.
  virtual std::string_view bufferedBytes() { return {}; }
  // Moves the position forward over `count` bytes lent by bufferedBytes().
  virtual void skipBuffered(size_t count) { (void)count; }

 private:
  // Reads the line from the bytes bufferedBytes() lends, when they hold its end.
  bool readBufferedLine(std::string& line, LineScan& scan);
  MoreInput readChunk(std::string& bytes);

  bool readFailed_ = false;
};

}  // namespace mirrorix::internal
