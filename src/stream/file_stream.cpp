// c_FileStream: the stream over an OS file handle(), with user-space buffers.
//
// A regular file that is not in append mode is read and written at a logical
// position kept here: reads come from a 64 KiB buffer refilled with
// positioned reads, so the line reader's read-ahead and seek-back cost no
// system call, and writes are gathered in a 64 KiB buffer. Any other handle
// (pipe, terminal, append-mode file) only has its writes gathered; every
// other operation first writes them out and then asks the OS directly.
//
// The buffers belong to the handle held. The handle changes only through
// `open`, `close` and `attach`, and each of them writes out what was gathered
// for the old handle and sets the buffers up for the new one.
#include "stream/file_stream.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "stream/uninitialized_chars.h"

namespace mirrorix::internal {

namespace {

constexpr uint32_t kReadBufferSize = 64 * 1024;
constexpr uint32_t kWriteBufferSize = 64 * 1024;
constexpr uint64_t kBadPosition = UINT64_MAX;

enum class Mode {
  positioned,   // regular file: logical position, read and write buffers
  passThrough,  // pipe, terminal, append mode: writes gathered, rest direct
  direct,       // the handle could not be inspected: nothing is buffered
};

static_assert(c_FileStream::kOpenForReading == 0x301, "the input files' open mode");

// The creation rule of open mode `mode` with (decoded) `access`.
platform::Creation creationRule(uint32_t mode, uint32_t access) {
  using platform::Creation;
  const uint32_t number = (mode & c_FileStream::kCreationMask) >> c_FileStream::kCreationShift;
  if (number == 0) {
    if (access == c_FileStream::kReadAccess) return Creation::openExisting;
    if (access == c_FileStream::kWriteAccess) return Creation::createNew;
    return Creation::openAlways;
  }
  if (number > static_cast<uint32_t>(Creation::truncateExisting)) return Creation::createNew;
  return static_cast<Creation>(number);
}

// The platform's origin for `origin`; one outside the named three counts from
// the beginning.
int platformOrigin(SeekOrigin origin) {
  switch (origin) {
    case SeekOrigin::current: return platform::kFromCurrent;
    case SeekOrigin::end: return platform::kFromEnd;
    default: return platform::kFromBegin;
  }
}

}  // namespace

struct c_FileStream::Buffers {
  Mode mode = Mode::direct;

  uint64_t position = 0;    // logical position (positioned mode)
  uint64_t osPosition = 0;  // where the OS file pointer stands (positioned mode)
  uint64_t cachedSize = 0;
  bool sizeKnown = false;

  std::unique_ptr<char[]> readData;
  uint64_t readStart = 0;  // file offset of readData[0]
  uint32_t readLength = 0;

  std::unique_ptr<char[]> writeData;
  uint64_t writeStart = 0;  // file offset of writeData[0] (positioned mode)
  uint32_t writeLength = 0;

  void dropReadBuffer() { readLength = 0; }
};

c_FileStream::c_FileStream() : buffers_(std::make_unique<Buffers>()) {}

c_FileStream::~c_FileStream() {
  if (handle() == platform::kNoHandle) return;
  writeGathered();
  // A handle we do not own lives on: leave its file pointer where unbuffered
  // reads and writes would have left it.
  if (!ownsHandle()) syncOsPosition();
}

// ---- binding and write-out -------------------------------------------------

bool c_FileStream::begin() {
  setOutcome(StreamState::noHandle, 0);
  return handle() != platform::kNoHandle;
}

void c_FileStream::bindBuffers() {
  Buffers& b = *buffers_;
  b.dropReadBuffer();
  b.writeLength = 0;
  b.sizeKnown = false;
  b.mode = Mode::direct;
  if (handle() == platform::kNoHandle) return;
  platform::HandleInfo info;
  if (!platform::getHandleInfo(handle(), &info)) return;
  b.mode = Mode::passThrough;
  if (!info.regularFile || info.appendMode) return;
  uint64_t here = 0;
  if (!platform::setFilePointer(handle(), 0, platform::kFromCurrent, &here)) return;
  b.mode = Mode::positioned;
  b.position = here;
  b.osPosition = here;
  b.cachedSize = info.size;
  b.sizeKnown = true;
}

bool c_FileStream::writeGathered() {
  Buffers& b = *buffers_;
  if (b.writeLength == 0) return true;
  const uint32_t length = b.writeLength;
  b.writeLength = 0;
  if (b.mode == Mode::positioned && !moveOsPosition(b.writeStart)) return failWrite();
  uint32_t written = 0;
  const bool ok = platform::writeFile(handle(), b.writeData.get(), length, &written);
  b.osPosition = b.writeStart + written;
  return ok ? true : failWrite();
}

bool c_FileStream::failWrite() {
  writeFailed_ = true;
  recordOutcome();
  if (state() == StreamState::succeeded) setState(StreamState::failed);  // a failure always shows
  return false;
}

bool c_FileStream::moveOsPosition(uint64_t target) {
  Buffers& b = *buffers_;
  if (b.osPosition == target) return true;
  uint64_t moved = 0;
  if (!platform::setFilePointer(handle(), static_cast<int64_t>(target), platform::kFromBegin, &moved)) {
    return false;
  }
  b.osPosition = moved;
  return true;
}

void c_FileStream::syncOsPosition() {
  Buffers& b = *buffers_;
  if (b.mode == Mode::positioned) moveOsPosition(b.position);
}

// ---- open and close --------------------------------------------------------

bool c_FileStream::open(const char* name, uint32_t mode) {
  // A handle that is not ours is left open for its owner; the file opened
  // here is ours and is closed with the stream.
  if (handle() != platform::kNoHandle && !ownsHandle()) {
    writeGathered();
    forgetHandle();
  }
  close();

  uint32_t access = mode & kAccessMask;
  if (access == 0) access = kReadAccess;
  const platform::FileHandle opened = platform::createFile(
      name, access, (mode & kDenyRead) != 0, (mode & kDenyWrite) != 0, creationRule(mode, access));
  if (opened == platform::kInvalidHandle) {
    setHandle(platform::kNoHandle, HandleOwnership::owned);
    recordOutcome();
    return false;
  }
  setHandle(opened, HandleOwnership::owned);
  setOutcome(StreamState::succeeded, 0);
  bindBuffers();
  if ((mode & kAppend) != 0) seek(0, SeekOrigin::end);
  return true;
}

void c_FileStream::close() {
  if (!begin()) return;
  const bool wroteAll = writeGathered();
  if (!platform::closeHandle(handle())) {
    recordOutcome();
    return;
  }
  forgetHandle();
  bindBuffers();
  if (wroteAll) setState(StreamState::succeeded);
}

void c_FileStream::attach(platform::FileHandle newHandle, HandleOwnership ownership) {
  const platform::FileHandle before = handle();
  // What was gathered for a handle that is not ours goes out before the
  // stream lets go of it; an owned handle is written out by close().
  if (before != platform::kNoHandle && !ownsHandle() && newHandle != platform::kInvalidHandle) writeGathered();
  c_Stream::attach(newHandle, ownership);
  if (handle() != before) bindBuffers();
}

bool c_FileStream::isSameFile(const c_FileStream& other) const {
  return platform::isSameFile(handle(), other.handle());
}

bool c_FileStream::isOpen() const { return handle() != platform::kNoHandle; }

// ---- reading -----------------------------------------------------------------

uint32_t c_FileStream::read(void* buffer, uint32_t count) {
  if (!begin()) return 0;
  if (!writeGathered()) return 0;
  if (count == 0) {
    setState(StreamState::succeeded);
    return 0;
  }
  if (buffers_->mode != Mode::positioned) {
    uint32_t got = 0;
    if (!platform::readFile(handle(), buffer, count, &got)) {
      recordOutcome();
      return 0;
    }
    setState(StreamState::succeeded);
    return got;
  }
  return readPositioned(static_cast<char*>(buffer), count);
}

uint32_t c_FileStream::readPositioned(char* out, uint32_t count) {
  Buffers& b = *buffers_;
  uint32_t done = 0;
  bool failed = false;
  while (done < count) {
    if (b.position >= b.readStart && b.position < b.readStart + b.readLength) {
      const auto offset = static_cast<uint32_t>(b.position - b.readStart);
      const uint32_t n = std::min(count - done, b.readLength - offset);
      std::memcpy(out + done, b.readData.get() + offset, n);
      b.position += n;
      done += n;
      continue;
    }
    uint32_t got = 0;
    const uint32_t left = count - done;
    if (left >= kReadBufferSize) {  // large reads bypass the buffer
      failed = !platform::readFileAt(handle(), b.position, out + done, left, &got);
      b.position += got;
      done += got;
    } else {
      if (!b.readData) b.readData = uninitializedChars(kReadBufferSize);
      failed = !platform::readFileAt(handle(), b.position, b.readData.get(), kReadBufferSize, &got);
      b.readStart = b.position;
      b.readLength = got;
    }
    if (failed || got == 0) break;
  }
  if (done == 0 && failed) {
    recordOutcome();
    return 0;
  }
  // The file ended before the size we knew: it shrank, so ask again.
  if (done < count && b.sizeKnown && b.position < b.cachedSize) b.sizeKnown = false;
  setState(StreamState::succeeded);
  return done;
}

// The line reader's fast path: the read buffer from the logical position on,
// refilled once when the position has left it. Only a regular file with
// nothing gathered for writing lends its buffer.
std::string_view c_FileStream::bufferedBytes() {
  Buffers& b = *buffers_;
  if (handle() == platform::kNoHandle || b.mode != Mode::positioned || b.writeLength != 0) {
    return {};
  }
  if (b.position < b.readStart || b.position >= b.readStart + b.readLength) {
    if (!b.readData) b.readData = uninitializedChars(kReadBufferSize);
    uint32_t got = 0;
    if (!platform::readFileAt(handle(), b.position, b.readData.get(), kReadBufferSize, &got) || got == 0) {
      b.readLength = 0;
      return {};
    }
    b.readStart = b.position;
    b.readLength = got;
  }
  const auto offset = static_cast<size_t>(b.position - b.readStart);
  return {b.readData.get() + offset, b.readLength - offset};
}

void c_FileStream::skipBuffered(size_t count) {
  buffers_->position += count;
  setOutcome(StreamState::succeeded, 0);
}

bool c_FileStream::isEof() {
  const Buffers& b = *buffers_;
  if (!readFailed() && handle() != platform::kNoHandle && b.mode == Mode::positioned &&
      b.writeLength == 0 && b.sizeKnown && b.position < b.cachedSize) {
    setOutcome(StreamState::succeeded, 0);
    return false;
  }
  return c_TextStream::isEof();
}

// ---- writing -----------------------------------------------------------------

// True when `count` more bytes can go straight behind the bytes being
// gathered: the common case of every write.
bool c_FileStream::gatheringAt(size_t count) const {
  const Buffers& b = *buffers_;
  return handle() != platform::kNoHandle && b.writeLength != 0 &&
         count < kWriteBufferSize - b.writeLength &&
         (b.mode == Mode::passThrough ||
          (b.mode == Mode::positioned && b.writeStart + b.writeLength == b.position));
}

uint32_t c_FileStream::write(const void* buffer, uint32_t count) {
  // The common case first: more bytes for the buffer that is being gathered.
  Buffers& gathered = *buffers_;
  if (gatheringAt(count)) {
    std::memcpy(gathered.writeData.get() + gathered.writeLength, buffer, count);
    gathered.writeLength += count;
    if (gathered.mode == Mode::positioned) gathered.position += count;
    setOutcome(StreamState::succeeded, 0);
    return count;
  }
  if (!begin()) return 0;
  if (count == 0) {
    setState(StreamState::succeeded);
    return 0;
  }
  Buffers& b = *buffers_;
  if (b.mode == Mode::direct) return writeDirect(buffer, count);
  if (b.mode == Mode::positioned) {
    b.dropReadBuffer();
    b.sizeKnown = false;
    if (b.writeLength != 0 && b.writeStart + b.writeLength != b.position && !writeGathered()) return 0;
  }
  if (b.writeLength + static_cast<uint64_t>(count) > kWriteBufferSize && !writeGathered()) return 0;
  if (b.writeLength == 0) b.writeStart = b.position;
  if (count >= kWriteBufferSize) return writeDirect(buffer, count);
  if (!b.writeData) b.writeData = uninitializedChars(kWriteBufferSize);
  std::memcpy(b.writeData.get() + b.writeLength, buffer, count);
  b.writeLength += count;
  if (b.mode == Mode::positioned) b.position += count;
  setState(StreamState::succeeded);
  return count;
}

char* c_FileStream::reserveBeyondWindow(size_t count) {
  if (!gatheringAt(count)) return nullptr;
  return buffers_->writeData.get() + buffers_->writeLength;
}

void c_FileStream::commitOutsideWindow(size_t count) {
  Buffers& b = *buffers_;
  b.writeLength += static_cast<uint32_t>(count);
  if (b.mode == Mode::positioned) b.position += count;
  setOutcome(StreamState::succeeded, 0);
}

void c_FileStream::writeLineBeyondWindow(std::string_view text) {
  Buffers& b = *buffers_;
  const size_t length = text.size() + 2;
  if (gatheringAt(length)) {
    char* out = b.writeData.get() + b.writeLength;
    std::memcpy(out, text.data(), text.size());
    out[text.size()] = '\r';
    out[text.size() + 1] = '\n';
    b.writeLength += static_cast<uint32_t>(length);
    if (b.mode == Mode::positioned) b.position += length;
    setOutcome(StreamState::succeeded, 0);
    return;
  }
  c_Stream::writeLineBeyondWindow(text);
}

uint32_t c_FileStream::writeDirect(const void* buffer, uint32_t count) {
  Buffers& b = *buffers_;
  const bool positioned = b.mode == Mode::positioned;
  if (positioned && !moveOsPosition(b.position)) {
    failWrite();
    return 0;
  }
  uint32_t written = 0;
  const bool ok = platform::writeFile(handle(), buffer, count, &written);
  if (positioned) {
    b.osPosition = b.position + written;
    b.position += written;
  }
  if (!ok) {
    failWrite();
    return written;
  }
  setState(StreamState::succeeded);
  return written;
}

bool c_FileStream::writeOutBuffer() {
  if (!begin()) return false;
  const bool ok = writeGathered();
  syncOsPosition();
  if (ok) setState(StreamState::succeeded);
  return ok && !writeFailed_;
}

bool c_FileStream::flush() {
  if (handle() == platform::kNoHandle) return false;
  const bool buffered = writeOutBuffer();
  if (!platform::flushFileBuffers(handle())) {
    recordOutcome();
    return false;
  }
  return buffered;
}

// ---- positions -------------------------------------------------------------

uint64_t c_FileStream::currentSize() {
  Buffers& b = *buffers_;
  if (!b.sizeKnown || b.position >= b.cachedSize) {
    uint64_t size = 0;
    if (!platform::getFileSize(handle(), &size)) return kBadPosition;
    b.cachedSize = size;
    b.sizeKnown = b.writeLength == 0;  // gathered bytes may still grow the file
  }
  if (b.writeLength != 0) return std::max(b.cachedSize, b.writeStart + b.writeLength);
  return b.cachedSize;
}

uint64_t c_FileStream::size() {
  if (!begin()) return 0;
  if (buffers_->mode != Mode::positioned) {
    if (!writeGathered()) return 0;
    uint64_t size = 0;
    platform::getFileSize(handle(), &size);
    recordOutcome();
    return size;
  }
  const uint64_t size = currentSize();
  if (size == kBadPosition) {
    recordOutcome();
    return 0;
  }
  setState(StreamState::succeeded);
  return size;
}

uint64_t c_FileStream::tell() {
  if (!begin()) return 0;
  if (buffers_->mode != Mode::positioned) {
    if (!writeGathered()) return 0;
    uint64_t here = 0;
    platform::setFilePointer(handle(), 0, platform::kFromCurrent, &here);
    recordOutcome();
    return here;
  }
  setState(StreamState::succeeded);
  return buffers_->position;
}

uint64_t c_FileStream::seek(int64_t offset, SeekOrigin origin) {
  if (!begin()) return 0;
  Buffers& b = *buffers_;
  if (b.mode != Mode::positioned) {
    if (!writeGathered()) return 0;
    uint64_t moved = 0;
    platform::setFilePointer(handle(), offset, platformOrigin(origin), &moved);
    recordOutcome();
    return moved;
  }
  uint64_t base = 0;
  if (origin == SeekOrigin::current) {
    base = b.position;
  } else if (origin == SeekOrigin::end) {
    base = currentSize();
    if (base == kBadPosition) {
      recordOutcome();
      return kBadPosition;
    }
  }
  const bool backwards = offset < 0;
  const uint64_t distance = backwards ? 0u - static_cast<uint64_t>(offset) : static_cast<uint64_t>(offset);
  if ((backwards && distance > base) ||
      (!backwards && distance > static_cast<uint64_t>(INT64_MAX) - base)) {
    // Like lseek: a position before the start (or past the largest offset)
    // is refused and the position stays.
    setOutcome(StreamState::failed, EINVAL);
    return kBadPosition;
  }
  const uint64_t target = backwards ? base - distance : base + distance;
  bool ok = true;
  if (b.writeLength != 0 && target != b.position) ok = writeGathered();
  b.position = target;
  if (ok) setState(StreamState::succeeded);
  return target;
}

bool c_FileStream::truncate() {
  if (!begin()) return false;
  Buffers& b = *buffers_;
  if (!writeGathered()) return false;
  if (b.mode != Mode::positioned) {
    if (!platform::setEndOfFile(handle())) {
      recordOutcome();
      return false;
    }
    setState(StreamState::succeeded);
    return true;
  }
  if (!platform::setFileSize(handle(), b.position)) {
    recordOutcome();
    return false;
  }
  if (b.readStart + b.readLength > b.position) {
    b.readLength = b.position > b.readStart ? static_cast<uint32_t>(b.position - b.readStart) : 0;
  }
  b.cachedSize = b.position;
  b.sizeKnown = true;
  setState(StreamState::succeeded);
  return true;
}

// ---- locks -----------------------------------------------------------------

bool c_FileStream::lock(uint64_t offset, uint64_t length) {
  if (!begin()) return false;
  if (!platform::lockFile(handle(), offset, length)) {
    recordOutcome();
    return false;
  }
  setState(StreamState::succeeded);
  return true;
}

bool c_FileStream::unlock(uint64_t offset, uint64_t length) {
  if (!begin()) return false;
  // What was written under the lock reaches the file before others may look.
  if (!writeGathered()) return false;
  if (!platform::unlockFile(handle(), offset, length)) {
    recordOutcome();
    return false;
  }
  setState(StreamState::succeeded);
  return true;
}

}  // namespace mirrorix::internal
