// The formatted output (formatted_output.h). Every function ends in the
// stream's virtual `write`; runs of one byte go out in chunks of up to 256
// bytes from a run buffer: constant ones for zeros and spaces, and for any
// other byte one on the caller's stack, so that streams on several threads
// share no buffer.
#include "extras/formatted_output.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "stream/stream.h"

namespace mirrorix::internal {

namespace {

constexpr uint32_t kRunChunk = 256;
using RunBuffer = std::array<char, kRunChunk>;

constexpr RunBuffer filledRun(char ch) {
  RunBuffer run{};
  run.fill(ch);
  return run;
}

constexpr RunBuffer kZeros = filledRun('\0');
constexpr RunBuffer kSpaces = filledRun(' ');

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

// Writes `count` bytes from a 256-byte run buffer: whole chunks, then the rest.
// Returns the count of the last write, or, with `total`, the sum of all.
uint32_t writeRun(c_Stream& stream, const RunBuffer& run, uint32_t count, bool total) {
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

// Puts `digits` into a field of `fieldWidth`: bare for 0, between two '*'
// when it does not fit, else padded with `fill` on the left (positive width)
// or on the right (negative width). `padWithSpaces` selects putSpaces.
uint32_t putField(c_Stream& stream, const char* digits, int8_t fieldWidth, char fill, bool padWithSpaces) {
  if (fieldWidth == 0) return putStr(stream, digits);
  const auto length = static_cast<uint32_t>(std::strlen(digits));
  const auto width = static_cast<uint32_t>(fieldWidth < 0 ? -fieldWidth : fieldWidth);
  if (length > width) {
    putStr(stream, "*");
    putStr(stream, digits);
    return putStr(stream, "*");
  }
  const uint32_t padding = width - length;
  auto pad = [&] { return padWithSpaces ? putSpaces(stream, padding) : putChar(stream, fill, padding); };
  uint32_t result = 0;
  if (fieldWidth > 0) {
    if (padding != 0) pad();
    result = putStr(stream, digits);
  } else {
    result = putStr(stream, digits);
    if (padding != 0) result = pad();
  }
  return result;
}

}  // namespace

uint32_t putChar(c_Stream& stream, char ch, uint32_t count) {
  if (count == 0) return 0;
  if (count == 1) return stream.write(&ch, 1);
  if (ch == '\0') return putZeros(stream, count);
  if (ch == ' ') return putSpaces(stream, count);
  RunBuffer run;  // filled as far as the writes below read it
  std::fill_n(run.begin(), std::min(count, kRunChunk), ch);
  return writeRun(stream, run, count, false);
}

uint32_t putSpaces(c_Stream& stream, uint32_t count) { return writeRun(stream, kSpaces, count, false); }

uint32_t putZeros(c_Stream& stream, uint32_t count) { return writeRun(stream, kZeros, count, true); }

uint32_t putStr(c_Stream& stream, const char* text) {
  if (text == nullptr) return 0;
  return stream.write(text, static_cast<uint32_t>(std::strlen(text)));
}

uint32_t putUInt(c_Stream& stream, uint32_t value, int8_t fieldWidth, uint8_t radix, char fill) {
  char buffer[kNumberBuffer];
  const char* digits = formatNumber(value, effectiveRadix(radix), false, buffer);
  return putField(stream, digits, fieldWidth, fill == '\0' ? ' ' : fill, false);
}

uint32_t putInt(c_Stream& stream, int32_t value, int8_t fieldWidth, uint8_t radix, char fill) {
  static_cast<void>(fill);  // signed numbers are always padded with spaces
  const uint32_t base = effectiveRadix(radix);
  const bool negative = base == 10 && value < 0;
  // In other radixes the 32-bit pattern is written as an unsigned number.
  const uint32_t magnitude = negative ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
  char buffer[kNumberBuffer];
  const char* digits = formatNumber(magnitude, base, negative, buffer);
  return putField(stream, digits, fieldWidth, ' ', true);
}

}  // namespace mirrorix::internal
