// The line reader shared by every random-access stream. It reads ahead from
// the line's start in chunks of up to 256 bytes and, before returning, seeks
// to just behind the terminator, so it keeps no state between calls beyond
// the stream's position (and the sticky `readFailed`).
#include "stream/text_stream.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "stream/line_scan.h"

namespace {

constexpr uint32_t kChunk = 256;
// A CR this close to the end of a chunk that more input follows is looked at
// again with the bytes behind it, so a CR LF split by the chunk boundary is
// still one terminator.
constexpr uint32_t kCarryZone = 4;

uint32_t findChunkLineEnd(const char* bytes, uint32_t count) {
  bool sawTab = false;
  return static_cast<uint32_t>(findLineEnd(bytes, size_t{count}, sawTab));
}

}  // namespace

// The common case: the whole line and the byte after a CR are already in
// memory. Returns false when the general reader has to decide.
bool c_TextStream::readBufferedLine(std::string& line, bool& sawTab) {
  const std::string_view bytes = bufferedBytes();
  if (bytes.empty()) return false;
  const auto count = static_cast<uint32_t>(std::min<size_t>(bytes.size(), UINT32_MAX));
  const auto at = static_cast<uint32_t>(findLineEnd(bytes.data(), size_t{count}, sawTab));
  if (at == count) return false;
  uint32_t terminator = 1;
  if (bytes[at] == '\r') {
    if (at + 1 == count) return false;  // is an LF next? only the general reader knows
    if (bytes[at + 1] == '\n') terminator = 2;
  }
  line.assign(bytes.data(), at);
  skipBuffered(at + terminator);
  return true;
}

bool c_TextStream::readLine(std::string& line, uint32_t tabWidth) {
  line.clear();
  if (readFailed) return true;  // the input ended early for good
  bool sawTab = false;
  if (readBufferedLine(line, sawTab)) {
    if (sawTab && tabWidth != 0) expandTabs(line, tabWidth);
    return true;
  }
  const uint64_t start = tell();
  uint64_t consumed = 0;  // line bytes scanned, from `start`
  uint32_t terminator = 0;
  uint32_t carried = 0;
  char chunk[kChunk];
  for (;;) {
    bool last = true;  // no input follows this chunk
    uint32_t filled = carried;
    const uint64_t here = tell();
    const uint64_t total = size();
    if (here < total) {
      const uint64_t remaining = total - here;
      const bool fits = remaining + carried <= kChunk;
      const uint32_t wanted = fits ? static_cast<uint32_t>(remaining) : kChunk - carried;
      const uint32_t got = read(chunk + carried, wanted);
      filled += got;
      // A short read leaves more to come; only a full read of the rest or a
      // read that delivers nothing ends the input.
      last = got == 0 || (fits && got == wanted);
      if (got == 0 && tell() < size()) readFailed = true;
    } else if (carried == 0) {
      break;  // input exhausted
    }
    const uint32_t at = findChunkLineEnd(chunk, filled);
    if (at == filled) {
      line.append(chunk, filled);
      consumed += filled;
      carried = 0;
      if (last) break;
      continue;
    }
    line.append(chunk, at);
    consumed += at;
    if (chunk[at] == '\n') {
      terminator = 1;
      break;
    }
    if (!last && at + kCarryZone >= filled) {
      carried = filled - at;
      std::memmove(chunk, chunk + at, carried);
      continue;
    }
    terminator = at + 1 < filled && chunk[at + 1] == '\n' ? 2 : 1;
    break;
  }
  seek(static_cast<int64_t>(start + consumed + terminator), 0);
  if (tabWidth != 0) expandTabs(line, tabWidth);
  return true;
}

bool c_TextStream::isEof() {
  if (readFailed) return true;
  const uint64_t here = tell();
  return here >= size();
}

void expandTabs(std::string& line, uint32_t tabWidth) {
  if (tabWidth == 0 || line.find('\t') == std::string::npos) return;
  std::string expanded;
  expanded.reserve(line.size() + tabWidth * 2);
  size_t from = 0;
  for (size_t tab = line.find('\t'); tab != std::string::npos; tab = line.find('\t', from)) {
    expanded.append(line, from, tab - from);
    expanded.append(tabWidth - expanded.size() % tabWidth, ' ');
    from = tab + 1;
  }
  expanded.append(line, from, std::string::npos);
  line.swap(expanded);
}
