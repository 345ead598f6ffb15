// c_StringStream: the stream over an in-memory byte string. It never holds a
// handle, so its outcome fields keep their initial values.
#include "extras/string_stream.h"

#include <algorithm>
#include <cstring>

namespace mirrorix::internal {

c_StringStream::c_StringStream(const char* initialText) {
  if (initialText != nullptr) content_ = initialText;
}

c_StringStream::~c_StringStream() = default;

void c_StringStream::attach(platform::FileHandle, HandleOwnership) {}

uint32_t c_StringStream::read(void* buffer, uint32_t count) {
  const uint64_t length = content_.size();
  if (position_ >= length) return 0;
  const auto n = static_cast<uint32_t>(std::min<uint64_t>(count, length - position_));
  std::memcpy(buffer, content_.data() + position_, n);
  position_ += n;
  return n;
}

uint32_t c_StringStream::write(const void* buffer, uint32_t count) {
  const auto* bytes = static_cast<const char*>(buffer);
  // Bytes that reach or pass the end replace everything from the position on.
  if (position_ < content_.size() && content_.size() - position_ <= count) {
    content_.resize(static_cast<size_t>(position_));
  }
  if (position_ >= content_.size()) {
    content_.append(bytes, count);  // beyond the end too: no gap is filled
    position_ = content_.size();
  } else {
    content_.replace(static_cast<size_t>(position_), count, bytes, count);
    position_ += count;
  }
  return count;
}

uint64_t c_StringStream::seek(int64_t offset, SeekOrigin origin) {
  switch (origin) {
    case SeekOrigin::begin: position_ = static_cast<uint64_t>(offset); break;
    case SeekOrigin::current: position_ += static_cast<uint64_t>(offset); break;
    case SeekOrigin::end: position_ = content_.size() + static_cast<uint64_t>(offset); break;
    default: break;  // no such origin: the position stays
  }
  return position_;
}

std::string_view c_StringStream::bufferedBytes() {
  if (position_ >= content_.size()) return {};
  return std::string_view(content_).substr(static_cast<size_t>(position_));
}

}  // namespace mirrorix::internal
