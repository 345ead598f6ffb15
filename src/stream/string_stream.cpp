// c_StringStream: the stream over an in-memory byte string. It never holds a
// handle, so its outcome fields keep their initial values.
#include "stream/string_stream.h"

#include <algorithm>
#include <cstring>

c_StringStream::c_StringStream(const char* initialText) {
  if (initialText != nullptr) content = initialText;
}

c_StringStream::~c_StringStream() = default;

void c_StringStream::attach(platform::FileHandle, bool) {}

uint32_t c_StringStream::read(void* buffer, uint32_t count) {
  const uint64_t length = content.size();
  if (position >= length) return 0;
  const auto n = static_cast<uint32_t>(std::min<uint64_t>(count, length - position));
  std::memcpy(buffer, content.data() + position, n);
  position += n;
  return n;
}

uint32_t c_StringStream::write(const void* buffer, uint32_t count) {
  const auto* bytes = static_cast<const char*>(buffer);
  // Bytes that reach or pass the end replace everything from the position on.
  if (position < content.size() && content.size() - position <= count) {
    content.resize(static_cast<size_t>(position));
  }
  if (position >= content.size()) {
    content.append(bytes, count);  // beyond the end too: no gap is filled
    position = content.size();
  } else {
    content.replace(static_cast<size_t>(position), count, bytes, count);
    position += count;
  }
  return count;
}

uint64_t c_StringStream::seek(int64_t offset, int origin) {
  // The new position is not checked against the length: beyond the end,
  // reads give nothing and writes append.
  switch (origin) {
    case 0: position = static_cast<uint64_t>(offset); break;
    case 1: position += static_cast<uint64_t>(offset); break;
    case 2: position = content.size() + static_cast<uint64_t>(offset); break;
    default: break;
  }
  return position;
}

std::string_view c_StringStream::bufferedBytes() {
  if (position >= content.size()) return {};
  return std::string_view(content).substr(static_cast<size_t>(position));
}
