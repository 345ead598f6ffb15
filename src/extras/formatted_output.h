// The formatted output of the level format's streams: runs of one character,
// numbers in a field, and zero-terminated texts, each built on
// c_Stream::write alone, so it works the same on files and on strings. Kept
// for callers of the library and for writeBoard (board_writer.h); the tool
// does not link it, it writes with write, writeLine and newLine.
//
// Runs of one byte go out in chunks of up to 256 bytes, never byte by byte.
// Each result is the byte count that the last write issued returned, 0 when
// none was issued; only putZeros (and putChar of the byte 0, which is
// putZeros) returns the sum of all its writes. So a short or failed write
// before the last one does not show in the result, only in the stream's
// `state()`.
#pragma once

#include <cstdint>

namespace mirrorix::internal {

class c_Stream;

// `count` copies of `ch`.
uint32_t putChar(c_Stream& stream, char ch, uint32_t count);
uint32_t putSpaces(c_Stream& stream, uint32_t count);
uint32_t putZeros(c_Stream& stream, uint32_t count);
// `fieldWidth` > 0 right-aligns, < 0 left-aligns, 0 writes the bare digits;
// a number wider than its field is written whole between two '*'.
// `radix` 0 means 10; `fill` 0 means a space (`putInt` always pads with spaces).
uint32_t putInt(c_Stream& stream, int32_t value, int8_t fieldWidth, uint8_t radix, char fill);
uint32_t putUInt(c_Stream& stream, uint32_t value, int8_t fieldWidth, uint8_t radix, char fill);
// A decimal number, bare or right-aligned in `fieldWidth` columns (padded
// with spaces); the common case of putUInt and putInt.
inline uint32_t putDecimal(c_Stream& stream, uint32_t value, int8_t fieldWidth = 0) {
  return putUInt(stream, value, fieldWidth, 10, ' ');
}
inline uint32_t putDecimal(c_Stream& stream, int32_t value, int8_t fieldWidth = 0) {
  return putInt(stream, value, fieldWidth, 10, ' ');
}
// The bytes of `text` up to its zero; nothing for null.
uint32_t putStr(c_Stream& stream, const char* text);

}  // namespace mirrorix::internal
