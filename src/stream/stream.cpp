// The handle-keeping and formatted-output half of c_Stream. All formatted
// output ends in the virtual `write`; runs of one byte go out in chunks of up
// to 256 bytes from shared prefilled buffers, never byte by byte.
#include "stream/stream.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

constexpr uint32_t kRunChunk = 256;
using RunBuffer = std::array<char, kRunChunk>;

// Shared by all streams; one thread writes at a time.
RunBuffer& zeroBuffer() {
  static RunBuffer buffer{};
  return buffer;
}

RunBuffer& spaceBuffer() {
  static RunBuffer buffer = [] {
    RunBuffer filled;
    filled.fill(' ');
    return filled;
  }();
  return buffer;
}

// Holds the byte of the last run that needed it; refilled when it changes.
RunBuffer& charBuffer() {
  static RunBuffer buffer{};
  return buffer;
}

// Large enough for 32 binary digits, a sign and the NUL.
constexpr size_t kNumberBuffer = 128;

// Writes the digits of `magnitude` in `radix` (2 to 36), lower-case letters
// above 9, after an optional '-'. Returns the text, NUL-terminated in `out`.
const char* formatNumber(uint32_t magnitude, uint32_t radix, bool negative,
                         char (&out)[kNumberBuffer]) {
  char* end = out + kNumberBuffer - 1;
  *end = '\0';
  char* first = end;
  do {
    const uint32_t digit = magnitude % radix;
    *--first = static_cast<char>(digit < 10 ? '0' + digit : 'a' + (digit - 10));
    magnitude /= radix;
  } while (magnitude != 0);
  if (negative) *--first = '-';
  return first;
}

// Radix 0 means decimal; values outside 2..36 have no digits, so they are
// taken as decimal as well rather than looping or indexing out of range.
uint32_t effectiveRadix(uint8_t radix) { return radix >= 2 && radix <= 36 ? radix : 10u; }

}  // namespace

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
  if (handle_ != platform::kNoHandle && ownsHandle()) close();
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

void c_Stream::recordOutcome() {
  lastError_ = platform::getLastError();
  state_ = lastError_ != 0 ? StreamState::failed : StreamState::succeeded;
}

bool c_Stream::flush() {
  if (handle_ == platform::kNoHandle || handle_ == platform::kInvalidHandle) return false;
  if (platform::flushFileBuffers(handle_)) {
    state_ = StreamState::succeeded;
    return true;
  }
  recordOutcome();
  return false;
}

// Writes `count` bytes from a 256-byte run buffer: whole chunks, then the rest.
// Returns the count of the last write, or, with `total`, the sum of all.
static uint32_t writeRun(c_Stream& stream, const RunBuffer& run, uint32_t count, bool total) {
  uint32_t result = 0;
  for (uint32_t chunks = count / kRunChunk; chunks > 0; --chunks) {
    const uint32_t written = stream.write(run.data(), kRunChunk);
    result = total ? result + written : written;
  }
  if (const uint32_t rest = count % kRunChunk; rest != 0) {
    const uint32_t written = stream.write(run.data(), rest);
    result = total ? result + written : written;
  }
  return result;
}

uint32_t c_Stream::putChar(char ch, uint32_t count) {
  if (count == 0) return 0;
  if (count == 1) return write(&ch, 1);
  if (ch == '\0') return putZeros(count);
  if (ch == ' ') return putSpaces(count);
  RunBuffer& run = charBuffer();
  if (run[0] != ch) run.fill(ch);
  return writeRun(*this, run, count, false);
}

uint32_t c_Stream::putSpaces(uint32_t count) { return writeRun(*this, spaceBuffer(), count, false); }

uint32_t c_Stream::putZeros(uint32_t count) { return writeRun(*this, zeroBuffer(), count, true); }

uint32_t c_Stream::putStr(const char* text) {
  if (text == nullptr) return 0;
  return write(text, static_cast<uint32_t>(std::strlen(text)));
}

size_t c_Stream::write(std::string_view text) {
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

void c_Stream::writeLine(std::string_view text) {
  write(text);
  newLine(1);
}

char* c_Stream::reserve(size_t /*count*/) { return nullptr; }

void c_Stream::commit(size_t /*count*/) {}

uint32_t c_Stream::newLine(uint32_t count) {
  uint32_t result = 0;
  for (; count > 0; --count) result = write("\r\n", 2);
  return result;
}

// Puts `digits` into a field of `fieldWidth`: bare for 0, between two '*'
// when it does not fit, else padded with `fill` on the left (positive width)
// or on the right (negative width). `padWithSpaces` selects putSpaces.
static uint32_t putField(c_Stream& stream, const char* digits, int8_t fieldWidth, char fill,
                         bool padWithSpaces) {
  if (fieldWidth == 0) return stream.putStr(digits);
  const auto length = static_cast<uint32_t>(std::strlen(digits));
  const auto width = static_cast<uint32_t>(fieldWidth < 0 ? -fieldWidth : fieldWidth);
  if (length > width) {
    stream.putStr("*");
    stream.putStr(digits);
    return stream.putStr("*");
  }
  const uint32_t padding = width - length;
  auto pad = [&] { return padWithSpaces ? stream.putSpaces(padding) : stream.putChar(fill, padding); };
  uint32_t result = 0;
  if (fieldWidth > 0) {
    if (padding != 0) pad();
    result = stream.putStr(digits);
  } else {
    result = stream.putStr(digits);
    if (padding != 0) result = pad();
  }
  return result;
}

uint32_t c_Stream::putUInt(uint32_t value, int8_t fieldWidth, uint8_t radix, char fill) {
  char buffer[kNumberBuffer];
  const char* digits = formatNumber(value, effectiveRadix(radix), false, buffer);
  return putField(*this, digits, fieldWidth, fill == '\0' ? ' ' : fill, false);
}

uint32_t c_Stream::putInt(int32_t value, int8_t fieldWidth, uint8_t radix, char fill) {
  static_cast<void>(fill);  // signed numbers are always padded with spaces
  const uint32_t base = effectiveRadix(radix);
  const bool negative = base == 10 && value < 0;
  // In other radixes the 32-bit pattern is written as an unsigned number.
  const uint32_t magnitude = negative ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
  char buffer[kNumberBuffer];
  const char* digits = formatNumber(magnitude, base, negative, buffer);
  return putField(*this, digits, fieldWidth, ' ', true);
}
