#include "packing/run_packing.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace {

// Writes runs at the front of the text while it is being read further on.
// A written run is never longer than the run it stands for, so the writing
// position never overtakes the reading position.
class RunWriter {
 public:
  explicit RunWriter(char* text) : out_(text), start_(text) {}

  // Writes `length` copies of `value` in packed form; a value of 0 writes nothing.
  void write(char value, size_t length) {
    if (value == '\0' || length == 0) return;
    if (length >= 3) {
      writeCount(length);
    } else if (length == 2) {
      *out_++ = value;
    }
    *out_++ = value;
  }

  size_t size() const { return static_cast<size_t>(out_ - start_); }

 private:
  void writeCount(size_t count) {
    if (count < 10) {
      *out_++ = static_cast<char>('0' + count);
      return;
    }
    char digits[24];
    size_t used = 0;
    for (; count > 0; count /= 10) digits[used++] = static_cast<char>('0' + count % 10);
    while (used > 0) *out_++ = digits[--used];
  }

  char* out_;
  char* start_;
};

}  // namespace

namespace {

// What a byte does to the runs besides being mapped.
enum ByteKind : uint8_t { kOrdinary, kLineFeed, kCarriageReturn, kSingle };

constexpr std::array<uint8_t, 256> makeKinds() {
  std::array<uint8_t, 256> kinds{};
  for (unsigned byte = '0'; byte <= '9'; ++byte) kinds[byte] = kSingle;
  kinds['('] = kSingle;
  kinds[')'] = kSingle;
  kinds['\n'] = kLineFeed;
  kinds['\r'] = kCarriageReturn;
  return kinds;
}

constexpr std::array<uint8_t, 256> kKinds = makeKinds();

constexpr std::array<char, 256> makeIdentity(bool lowerCase) {
  std::array<char, 256> table{};
  for (unsigned byte = 0; byte < 256; ++byte) {
    const bool upper = byte >= 'A' && byte <= 'Z';
    table[byte] = static_cast<char>(lowerCase && upper ? byte - 'A' + 'a' : byte);
  }
  return table;
}

constexpr std::array<char, 256> kAsIs = makeIdentity(false);
constexpr std::array<char, 256> kLowered = makeIdentity(true);

}  // namespace

void packRuns(std::string& text, char spaceChar, char rowSeparator, bool lowerCase) {
  // Each byte's mapped value, from one lookup; line ends are handled apart.
  std::array<char, 256> mapping = lowerCase ? kLowered : kAsIs;
  mapping[static_cast<unsigned char>(' ')] = spaceChar;

  char* const data = text.data();  // read ahead of the writer, in place
  const size_t length = text.size();
  RunWriter out(data);
  // The run in progress (none while its length is 0), and the mapped value
  // that joins it: -1 when nothing can, with no run or after a digit or a
  // bracket, which end their run at once.
  char runValue = '\0';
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
    const uint8_t kind = kKinds[byte];
    if (kind == kOrdinary) {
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
    if (kind == kLineFeed) {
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
    } else if (kind == kCarriageReturn) {
      // After spaces, the spaces and the carriage return form one removed run.
      if (runLength != 0 && runValue == spaceChar) {
        runValue = '\0';
        joinValue = 0;
        ++runLength;
      } else if (joinValue == 0) {
        ++runLength;
      } else {
        startRun('\0', 1, 0);
      }
    } else {
      startRun(mapping[byte], 1, -1);
    }
  }

  // The text never ends with the row separator or with packed spaces.
  if (runLength != 0 && runValue != spaceChar && runValue != rowSeparator) out.write(runValue, runLength);
  text.resize(out.size());
}
