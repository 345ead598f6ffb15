// The handle keeping of c_Stream and the writes built on its virtual `write`.
#include "stream/stream.h"

#include <algorithm>

namespace mirrorix::internal {

// Only an owned handle is closed here; a borrowed one (standard output) stays open for its owner.
// The non-virtual closeHandleOnly is used because a virtual call from a destructor reaches only
// this class's close anyway.
c_Stream::~c_Stream() {
  if (handle_ != platform::kNoHandle && ownsHandle()) closeHandleOnly();
}

void c_Stream::closeHandleOnly() {
  if (handle_ == platform::kNoHandle) return;
  platform::closeHandle(handle_);
  handle_ = platform::kNoHandle;
}

void c_Stream::close() { closeHandleOnly(); }

void c_Stream::attach(platform::FileHandle newHandle, HandleOwnership ownership) {
  // An owned handle goes through the virtual close, so a derived stream can act on it first; a
  // borrowed one is simply overwritten below.
  if (handle_ != platform::kNoHandle && ownsHandle()) close();
  // Returning before setHandle keeps the invalid value out of handle_, so flush and the destructor
  // only ever see a real handle or kNoHandle.
  if (newHandle == platform::kInvalidHandle) return;
  setHandle(newHandle, ownership);
}

void c_Stream::setHandle(platform::FileHandle handle, HandleOwnership ownership) {
  handle_ = handle;
  if (ownership == HandleOwnership::owned) {
    flags_ = static_cast<uint8_t>(flags_ & ~kNotOwned);
  } else {
    flags_ = static_cast<uint8_t>(flags_ | kNotOwned);
  }
}

// Any nonzero OS error code means failed, and zero means succeeded; both fields are overwritten on
// every call.
void c_Stream::recordOutcome() {
  lastError_ = platform::getLastError();
  state_ = lastError_ != 0 ? StreamState::failed : StreamState::succeeded;
}

bool c_Stream::flush() {
  // Without a usable handle nothing is recorded, so state() still shows the previous operation's
  // outcome.
  if (handle_ == platform::kNoHandle || handle_ == platform::kInvalidHandle) return false;
  if (platform::flushFileBuffers(handle_)) {
    state_ = StreamState::succeeded;
    return true;
  }
  recordOutcome();
  return false;
}

// write takes a uint32_t count, so longer text goes out in pieces of at most UINT32_MAX bytes:
// 5,000,000,000 bytes become 4,294,967,295 and then 705,032,705. The first short write stops the
// loop, and the bytes written so far are returned.
size_t c_Stream::writeBeyondWindow(std::string_view text) {
  constexpr size_t kLargestWrite = UINT32_MAX;
  size_t written = 0;
  while (written < text.size()) {
    const auto chunk = static_cast<uint32_t>(std::min(text.size() - written, kLargestWrite));
    const uint32_t done = write(text.data() + written, chunk);
    written += done;
    if (done != chunk) break;
  }
  return written;
}

void c_Stream::writeLineBeyondWindow(std::string_view text) {
  write(text);
  newLine(1);
}

// A null result makes reserve tell the caller that no room can be lent, so the caller writes as
// usual.
char* c_Stream::reserveBeyondWindow(size_t /*count*/) { return nullptr; }

void c_Stream::commitOutsideWindow(size_t /*count*/) {}

uint32_t c_Stream::newLineBeyondWindow(uint32_t count) {
  uint32_t result = 0;
  // Each CR LF is its own write, and only the last result is kept; when count is 0, the result
  // stays 0.
  for (; count > 0; --count) result = write("\r\n", 2);
  return result;
}

}  // namespace mirrorix::internal
