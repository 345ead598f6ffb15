// The stream over an OS file handle: input level files opened by name, and
// standard output attached without ownership. Reads go through a user-space
// buffer and writes are gathered in one, so that reading or writing a line
// costs no system call; the bytes and their order are what unbuffered calls
// would produce.
#pragma once

#include <cstdint>
#include <memory>

#include "stream/text_stream.h"

class c_FileStream : public c_TextStream {
 public:
  // Open mode bits.
  static constexpr uint32_t kAccessMask = 0x003;    // 1 read, 2 write, 3 both; 0 = read
  static constexpr uint32_t kDenyRead = 0x010;      // accepted, not enforced on POSIX
  static constexpr uint32_t kDenyWrite = 0x020;     // accepted, not enforced on POSIX
  static constexpr uint32_t kCreationMask = 0x700;  // creation number << 8
  static constexpr uint32_t kAppend = 0x800;
  // Read access, the file must exist, others may read and write it.
  static constexpr uint32_t kOpenForReading = 0x301;

  c_FileStream();
  ~c_FileStream() override;  // writes out what is still buffered

  void close() override;
  // Writes out what was gathered for a handle that is not owned before
  // letting go of it, and sets the buffers up for the new handle.
  void attach(platform::FileHandle handle, bool owned) override;
  uint32_t read(void* buffer, uint32_t count) override;
  uint32_t write(const void* buffer, uint32_t count) override;
  using c_Stream::write;
  // Copies the line and its CR LF into the gathered output in one step.
  void writeLine(std::string_view text) override;
  // Lends room behind the bytes being gathered.
  char* reserve(size_t count) override;
  void commit(size_t count) override;
  bool isOpen() const override;
  uint64_t size() override;
  uint64_t seek(int64_t offset, int origin) override;
  uint64_t tell() override;
  bool lock(uint64_t offset, uint64_t length) override;
  bool unlock(uint64_t offset, uint64_t length) override;
  virtual bool open(const char* name, uint32_t mode);
  virtual bool truncate();
  // Answers from the known size while it can; the same result as tell() >= size().
  bool isEof() override;
  bool flush() override;  // writes out the buffer, then commits to the device

  // Hands the gathered output to the OS. False if any write so far failed.
  bool flushBuffer();
  // True once any write to the OS has failed or come back short (sticky).
  bool hasWriteError() const { return writeFailed_; }
  // True when both streams hold handles to the same regular file.
  bool isSameFile(const c_FileStream& other) const;

 protected:
  std::string_view bufferedBytes() override;
  void skipBuffered(size_t count) override;

 private:
  struct Buffers;

  // Starts an operation: clears the outcome to "no handle"; false without one.
  bool begin();
  // Sets the buffers up, empty, for the handle now held (or none). What was
  // gathered for the previous handle must have been written out.
  void bindBuffers();
  // Hands the gathered bytes to the OS; on failure marks the stream and
  // records the outcome.
  bool writeOut();
  bool gatheringAt(size_t count) const;
  bool failWrite();
  bool moveOsPosition(uint64_t target);
  // Puts the OS file pointer at the logical position.
  void syncOsPosition();
  uint32_t readPositioned(char* out, uint32_t count);
  uint32_t writeDirect(const void* buffer, uint32_t count);
  // File size including gathered bytes; UINT64_MAX when the OS cannot tell.
  uint64_t currentSize();

  std::unique_ptr<Buffers> buffers_;
  bool writeFailed_ = false;
};
