// The line reader shared by every random-access stream. It fetches the bytes
// of the line from its start and, before returning, seeks to just behind the
// terminator, so it keeps no state between calls beyond the stream's
// position (and the sticky `readFailed()`). Where a line ends is decided by the
// line rules (stream/line_rules.h), as for LineReader.
#include "stream/text_stream.h"

#include <algorithm>
#include <cstdint>

namespace mirrorix::internal {

namespace {

// The general path reads ahead in chunks of this size and keeps what it read
// beyond the line only until it seeks back.
constexpr uint32_t kChunk = 256;

// A CR among the last bytes read, with more input to come, is looked at again
// after the next read. Where the line ends stays the same (the line rules
// settle a CR LF across reads); what this adds is that a read failing right
// behind such a line shows at once, so the caller's next isEof() answers
// true instead of inviting one more, empty, line.
constexpr size_t kCarryZone = 4;

bool crNearTheEnd(std::string_view bytes, const LineEnd& end, MoreInput more) {
  return more == MoreInput::mayFollow && end.terminator != 0 && bytes[end.length] == '\r' &&
         end.length + kCarryZone >= bytes.size();
}

}  // namespace

// The common case: the whole line and the byte after a CR are already in
// memory. Returns false when the general path has to decide.
bool c_TextStream::readBufferedLine(std::string& line, LineScan& scan) {
  const std::string_view bytes = bufferedBytes();
  if (bytes.empty()) return false;
  // Whether more follows the lent bytes is not known here.
  const std::optional<LineEnd> end = findLineEnd(bytes, MoreInput::mayFollow, scan);
  if (!end) return false;
  line.assign(bytes.data(), end->length);
  skipBuffered(end->length + end->terminator);
  return true;
}

// Appends the next chunk of the input to `bytes`; tells whether more input
// may follow it. A read that delivers nothing while the size promises more
// ends the input for good (`readFailed()`), so that readers never loop forever.
MoreInput c_TextStream::readChunk(std::string& bytes) {
  const uint64_t here = tell();
  const uint64_t total = size();
  if (here >= total) return MoreInput::ended;
  const uint64_t remaining = total - here;
  const auto wanted = static_cast<uint32_t>(std::min<uint64_t>(remaining, kChunk));
  const size_t before = bytes.size();
  bytes.resize(before + wanted);
  const uint32_t got = read(bytes.data() + before, wanted);
  bytes.resize(before + got);
  if (got == 0) {
    if (tell() < size()) readFailed_ = true;
    return MoreInput::ended;
  }
  // A short read leaves more to come; a full read of the rest ends the input.
  return got == remaining ? MoreInput::ended : MoreInput::mayFollow;
}

bool c_TextStream::readLine(std::string& line, uint32_t tabWidth) {
  line.clear();
  if (readFailed_) return true;  // the input ended early for good
  LineScan scan;
  if (!readBufferedLine(line, scan)) {
    // `line` gathers the bytes read from the line's start, then is cut to the line.
    scan = LineScan{};
    const uint64_t start = tell();
    MoreInput more = MoreInput::mayFollow;
    std::optional<LineEnd> end;
    while (!(end = findLineEnd(line, more, scan)) || crNearTheEnd(line, *end, more)) {
      more = readChunk(line);
    }
    line.resize(end->length);
    seek(static_cast<int64_t>(start + end->length + end->terminator), SeekOrigin::begin);
  }
  if (scan.sawTab) expandTabs(line, tabWidth);
  return true;
}

bool c_TextStream::isEof() {
  if (readFailed_) return true;
  const uint64_t here = tell();
  return here >= size();
}

}  // namespace mirrorix::internal
