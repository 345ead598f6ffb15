// The stream over an OS file handle: input level files opened by name, and
// standard output attached without ownership. Reads go through a user-space
// buffer and writes are gathered in one, so that reading or writing a line
// costs no system call; the bytes and their order are what unbuffered calls
// would produce.
#pragma once

#include <cstdint>
#include <memory>

#include "stream/text_stream.h"

namespace mirrorix::internal {

class c_FileStream : public c_TextStream {
 public:
  // Open mode bits: access, sharing, creation rule and append.
  static constexpr uint32_t kAccessMask = 0x003;  // 0 counts as read access
  static constexpr uint32_t kReadAccess = platform::kAccessRead;    // 0x001
  static constexpr uint32_t kWriteAccess = platform::kAccessWrite;  // 0x002
  static constexpr uint32_t kDenyRead = 0x010;      // accepted, not enforced on POSIX
  static constexpr uint32_t kDenyWrite = 0x020;     // accepted, not enforced on POSIX
  static constexpr uint32_t kCreationMask = 0x700;  // the creation rule's number, 0 to 7
  static constexpr uint32_t kCreationShift = 8;
  static constexpr uint32_t kAppend = 0x800;  // after opening, the position is at the end
  // Read access, the file must exist, others may read and write it (0x301).
  static constexpr uint32_t kOpenForReading =
      kReadAccess | (static_cast<uint32_t>(platform::Creation::openExisting) << kCreationShift);

  c_FileStream();
  ~c_FileStream() override;  // writes out what is still buffered

  void close() override;
  // Writes out what was gathered for a borrowed handle before letting go of
  // it, and sets the buffers up for the new handle.
  void attach(platform::FileHandle handle, HandleOwnership ownership) override;
  uint32_t read(void* buffer, uint32_t count) override;
  uint32_t write(const void* buffer, uint32_t count) override;
  using c_Stream::write;
  bool isOpen() const override;
  uint64_t size() override;
  // An origin outside the three named ones counts from the beginning.
  uint64_t seek(int64_t offset, SeekOrigin origin) override;
  uint64_t tell() override;
  bool lock(uint64_t offset, uint64_t length) override;
  bool unlock(uint64_t offset, uint64_t length) override;
  // Opens `name` with the open mode bits above; the handle is owned. Creation
  // number 0 picks the default for the access (read: the file must exist;
  // write: create a new file; both: open or create), 6 and 7 mean "create
  // new". A borrowed handle held before is left open for its owner.
  [[nodiscard]] bool open(const char* name, uint32_t mode);
  // Ends the file at the current position.
  [[nodiscard]] bool truncate();
  // Answers from the known size while it can; the same result as tell() >= size().
  bool isEof() override;
  // Writes out the buffer, then commits to the device.
  [[nodiscard]] bool flush() override;

  // Hands the gathered output to the OS (no commit to the device). False if
  // any write so far failed.
  [[nodiscard]] bool writeOutBuffer();
  // True once any write to the OS has failed or come back short (sticky).
  bool hasWriteError() const { return writeFailed_; }
  // True when both streams hold handles to the same regular file.
  bool isSameFile(const c_FileStream& other) const;

 protected:
  // Copies the line and its CR LF into the gathered output in one step.
  void writeLineBeyondWindow(std::string_view text) override;
  // Lends room behind the bytes being gathered (the stream lends no window:
  // its writes record outcomes and its position).
  char* reserveBeyondWindow(size_t count) override;
  void commitOutsideWindow(size_t count) override;
  std::string_view bufferedBytes() override;
  void skipBuffered(size_t count) override;

 private:
  struct Buffers;

  // Starts an operation: clears the outcome to "no handle"; false without one.
  [[nodiscard]] bool begin();
  // Sets the buffers up, empty, for the handle now held (or none). What was
  // gathered for the previous handle must have been written out.
  void bindBuffers();
  // Hands the gathered bytes to the OS; on failure marks the stream and
  // records the outcome.
  bool writeGathered();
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

}  // namespace mirrorix::internal
