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

namespace {

// What a byte does to the runs besides being mapped.
enum class ByteKind : uint8_t { ordinary, lineFeed, carriageReturn, single };

constexpr std::array<ByteKind, 256> makeKinds() {
  std::array<ByteKind, 256> kinds{};
  kinds.fill(ByteKind::ordinary);
  // Counts and brackets already in the text stay as they are.
  for (const char digit : kDigits) kinds[static_cast<unsigned char>(digit)] = ByteKind::single;
  for (const char bracket : kGroupBrackets) kinds[static_cast<unsigned char>(bracket)] = ByteKind::single;
  kinds['\n'] = ByteKind::lineFeed;
  kinds['\r'] = ByteKind::carriageReturn;
  return kinds;
}

constexpr std::array<ByteKind, 256> kKinds = makeKinds();

// Every byte mapped to itself, or to its small letter with LetterCase::lower.
constexpr std::array<char, 256> makeLetterMap(LetterCase letterCase) {
  std::array<char, 256> table{};
  for (unsigned byte = 0; byte < 256; ++byte) {
    const auto ch = static_cast<char>(byte);
    table[byte] = letterCase == LetterCase::lower ? toLowerAscii(ch) : ch;
  }
  return table;
}

constexpr std::array<char, 256> kAsIs = makeLetterMap(LetterCase::keep);
constexpr std::array<char, 256> kLowered = makeLetterMap(LetterCase::lower);

// Where the run of bytes equal to `text[at]` that starts at `at` ends (at
// most `length`). Equivalent to comparing byte by byte; eight bytes are
// compared at once, and the first differing byte is the lowest set byte of
// their difference.
size_t runEnd(const char* text, size_t at, size_t length) {
  const auto byte = static_cast<uint8_t>(text[at]);
  size_t end = at + 1;
  // Most runs are of one byte: those end without a word.
  if (end < length && static_cast<uint8_t>(text[end]) != byte) return end;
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
char* writeRun(char* out, char value, size_t length) {
  if (value == kRemoved || length == 0) return out;
  if (length >= 3) {
    out = writeDecimal(out, length);
  } else if (length == 2) {
    *out++ = value;
  }
  *out++ = value;
  return out;
}

}  // namespace

RunPacker::RunPacker(RunStyle style, char* out)
    : spaceChar_(style.space),
      rowSeparator_(style.rowSeparator),
      mapping_(style.letterCase == LetterCase::lower ? kLowered.data() : kAsIs.data()),
      out_(out) {}

void RunPacker::add(const char* text, size_t length) {
  // The state in locals for the loop: stores through `out` are char stores,
  // which the compiler must assume may change any member.
  char* out = out_;
  char runValue = runValue_;
  size_t runLength = runLength_;
  int joinValue = joinValue_;
  const char spaceChar = spaceChar_;
  const char rowSeparator = rowSeparator_;
  const char* const mapping = mapping_;
  const auto startRun = [&](char value, size_t runStart, int join) {
    out = writeRun(out, runValue, runLength);
    runValue = value;
    runLength = runStart;
    joinValue = join;
  };

  for (size_t i = 0; i < length;) {
    const auto byte = static_cast<unsigned char>(text[i]);
    const ByteKind kind = kKinds[byte];
    if (kind == ByteKind::ordinary) {
      const char mapped = byte == ' ' ? spaceChar : mapping[byte];
      const int join = static_cast<unsigned char>(mapped);
      if (join != joinValue) startRun(mapped, 0, join);
      // Equal bytes map alike: the run takes them in one sweep.
      const size_t end = runEnd(text, i, length);
      runLength += end - i;
      i = end;
      continue;
    }
    ++i;
    if (kind == ByteKind::lineFeed) {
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
    } else if (kind == ByteKind::carriageReturn) {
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
      startRun(mapping[byte], 1, -1);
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
