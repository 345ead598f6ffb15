#include "packing/run_packing.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "characters/ascii_case.h"
#include "characters/decimal.h"
#include "characters/digits.h"
#include "characters/move_letters.h"

namespace mirrorix::internal {

namespace {

// What the packer does with each byte, one table entry per byte: an
// ordinary byte's entry is the value it packs as (0 to 255; 0 is kRemoved),
// the other kinds have negative codes of their own.
using ByteCode = int16_t;
inline constexpr ByteCode kLineFeedCode = -1;
inline constexpr ByteCode kCarriageReturnCode = -2;
// Counts and brackets already in the text: copied as runs of one, so that a
// count already in the text is never joined with a new one.
inline constexpr ByteCode kSingleCode = -3;

constexpr std::array<ByteCode, 256> makeCodes(LetterCase letterCase) {
  std::array<ByteCode, 256> codes{};
  for (unsigned byte = 0; byte < 256; ++byte) {
    const auto ch = static_cast<char>(byte);
    codes[byte] = static_cast<unsigned char>(letterCase == LetterCase::lower ? toLowerAscii(ch) : ch);
  }
  for (const char digit : kDigits) codes[static_cast<unsigned char>(digit)] = kSingleCode;
  for (const char bracket : kGroupBrackets) codes[static_cast<unsigned char>(bracket)] = kSingleCode;
  codes['\n'] = kLineFeedCode;
  codes['\r'] = kCarriageReturnCode;
  return codes;
}

constexpr std::array<ByteCode, 256> kAsIsCodes = makeCodes(LetterCase::keep);
constexpr std::array<ByteCode, 256> kLoweredCodes = makeCodes(LetterCase::lower);

// Where the run of bytes equal to `text[at]` that starts at `at` ends (at
// most `length`). Equivalent to comparing byte by byte; eight bytes are
// compared at once, and the first differing byte is the lowest set byte of
// their difference.
inline size_t runEnd(const char* text, size_t at, size_t length) {
  const auto byte = static_cast<uint8_t>(text[at]);
  size_t end = at + 1;
  // Most runs are of one byte: those end without a word.
  if (end >= length || static_cast<uint8_t>(text[end]) != byte) return end;
  const uint64_t copies = 0x0101010101010101ULL * byte;
  for (; end + 8 <= length; end += 8) {
    uint64_t word;
    std::memcpy(&word, text + end, 8);
    const uint64_t difference = word ^ copies;
    if (difference != 0) {
      const int bit = std::endian::native == std::endian::little ? std::countr_zero(difference)
                                                                  : std::countl_zero(difference);
      return end + static_cast<size_t>(bit / 8);
    }
  }
  while (end < length && static_cast<uint8_t>(text[end]) == byte) ++end;
  return end;
}

// Writes `length` copies of `value` at `out` in packed form and returns the
// end; kRemoved writes nothing.
inline char* writeRun(char* out, char value, size_t length) {
  if (value == kRemoved || length == 0) return out;
  if (length >= 10) {
    out = writeDecimal(out, length);
  } else if (length >= 3) {
    *out++ = static_cast<char>('0' + length);  // writeDecimal of one digit, the common count
  } else if (length == 2) {
    *out++ = value;
  }
  *out++ = value;
  return out;
}

}  // namespace

RunPacker::RunPacker(RunStyle style, char* out)
    : codes_(style.letterCase == LetterCase::lower ? kLoweredCodes : kAsIsCodes),
      spaceChar_(style.space),
      rowSeparator_(style.rowSeparator),
      out_(out) {
  codes_[static_cast<unsigned char>(' ')] = static_cast<unsigned char>(style.space);
}

void RunPacker::add(const char* text, size_t length) {
  // The state in locals for the loop: stores through `out` are char stores,
  // which the compiler must assume may change any member.
  char* out = out_;
  char runValue = runValue_;
  size_t runLength = runLength_;
  int joinValue = joinValue_;
  const char spaceChar = spaceChar_;
  const char rowSeparator = rowSeparator_;
  const ByteCode* const codes = codes_.data();
  const auto startRun = [&](char value, size_t runStart, int join) {
    out = writeRun(out, runValue, runLength);
    runValue = value;
    runLength = runStart;
    joinValue = join;
  };

  for (size_t i = 0; i < length;) {
    const ByteCode code = codes[static_cast<unsigned char>(text[i])];
    if (code >= 0) {
      // Equal bytes map alike: the run takes them in one sweep.
      if (code != joinValue) startRun(static_cast<char>(code), 0, code);
      const size_t end = runEnd(text, i, length);
      runLength += end - i;
      i = end;
      continue;
    }
    ++i;
    if (code == kLineFeedCode) {
      // Spaces at the end of a row are dropped, not written.
      if (runLength != 0 && runValue == spaceChar) {
        runLength = 0;
        joinValue = -1;
      }
      if (static_cast<unsigned char>(rowSeparator) == joinValue) {
        ++runLength;
      } else {
        startRun(rowSeparator, 1, static_cast<unsigned char>(rowSeparator));
      }
    } else if (code == kCarriageReturnCode) {
      // After spaces, the spaces and the carriage return form one removed run.
      if (runLength != 0 && runValue == spaceChar) {
        runValue = kRemoved;
        joinValue = 0;
        ++runLength;
      } else if (joinValue == 0) {
        ++runLength;
      } else {
        startRun(kRemoved, 1, 0);
      }
    } else {
      startRun(text[i - 1], 1, -1);
    }
  }
  out_ = out;
  runValue_ = runValue;
  runLength_ = runLength;
  joinValue_ = joinValue;
}

char* RunPacker::finish() {
  // The text never ends with the row separator or with packed spaces.
  if (runValue_ != spaceChar_ && runValue_ != rowSeparator_) out_ = writeRun(out_, runValue_, runLength_);
  runLength_ = 0;
  joinValue_ = -1;
  return out_;
}

void packRuns(std::string& text, RunStyle style) {
  // Fed once, in place: the packer writes behind where it reads.
  RunPacker packer(style, text.data());
  packer.add(text.data(), text.size());
  text.resize(static_cast<size_t>(packer.finish() - text.data()));
}

}  // namespace mirrorix::internal
