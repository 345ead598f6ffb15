#include "packing/run_packing.h"

#include <array>
#include <cstddef>
#include <cstdint>

#include "characters/ascii_case.h"
#include "characters/decimal.h"
#include "characters/digits.h"
#include "characters/move_letters.h"

namespace {

// Writes runs at the front of the text while it is being read further on.
// A written run is never longer than the run it stands for, so the writing
// position never overtakes the reading position.
class RunWriter {
 public:
  explicit RunWriter(char* text) : out_(text), start_(text) {}

  // Writes `length` copies of `value` in packed form; kRemoved writes nothing.
  void write(char value, size_t length) {
    if (value == kRemoved || length == 0) return;
    if (length >= 3) {
      out_ = writeDecimal(out_, length);
    } else if (length == 2) {
      *out_++ = value;
    }
    *out_++ = value;
  }

  size_t size() const { return static_cast<size_t>(out_ - start_); }

 private:
  char* out_;
  char* start_;
};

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

}  // namespace

void packRuns(std::string& text, RunStyle style) {
  const char spaceChar = style.space;
  const char rowSeparator = style.rowSeparator;
  // Each byte's mapped value, from one lookup; line ends are handled apart.
  std::array<char, 256> mapping = style.letterCase == LetterCase::lower ? kLowered : kAsIs;
  mapping[static_cast<unsigned char>(' ')] = spaceChar;

  char* const data = text.data();  // read ahead of the writer, in place
  const size_t length = text.size();
  RunWriter out(data);
  // The run in progress (none while its length is 0), and the mapped value
  // that joins it: -1 when nothing can, with no run or after a digit or a
  // bracket, which end their run at once.
  char runValue = kRemoved;
  size_t runLength = 0;
  int joinValue = -1;
  const auto startRun = [&](char value, size_t runStart, int join) {
    out.write(runValue, runLength);
    runValue = value;
    runLength = runStart;
    joinValue = join;
  };

  for (size_t i = 0; i < length;) {
    const auto byte = static_cast<unsigned char>(data[i]);
    const ByteKind kind = kKinds[byte];
    if (kind == ByteKind::ordinary) {
      const char mapped = mapping[byte];
      const int join = static_cast<unsigned char>(mapped);
      if (join != joinValue) startRun(mapped, 0, join);
      // Equal bytes map alike: the run takes them in one sweep.
      size_t end = i + 1;
      while (end < length && data[end] == data[i]) ++end;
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

  // The text never ends with the row separator or with packed spaces.
  if (runLength != 0 && runValue != spaceChar && runValue != rowSeparator) out.write(runValue, runLength);
  text.resize(out.size());
}
