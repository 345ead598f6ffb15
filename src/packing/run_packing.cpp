#include "packing/run_packing.h"

#include <array>
#include <cstddef>

namespace {

bool isDigitOrBracket(char ch) {
  return (ch >= '0' && ch <= '9') || ch == '(' || ch == ')';
}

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
      *out_++ = value;
      return;
    }
    *out_++ = value;
    if (length == 2) *out_++ = value;
  }

  size_t size() const { return static_cast<size_t>(out_ - start_); }

 private:
  void writeCount(size_t count) {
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
  RunWriter out(data);
  bool inRun = false;
  bool runIsSingle = false;  // digits and brackets end their run at once
  char runValue = '\0';
  size_t runLength = 0;

  const size_t length = text.size();
  for (size_t i = 0; i < length; ++i) {
    const char ch = data[i];
    char mapped = mapping[static_cast<unsigned char>(ch)];
    if (ch == '\n') {
      // Spaces at the end of a row are dropped, not written.
      if (inRun && runValue == spaceChar) inRun = false;
      mapped = rowSeparator;
    } else if (ch == '\r') {
      if (inRun && runValue == spaceChar) {
        // The spaces and the carriage return form one removed run.
        runValue = '\0';
        runIsSingle = false;
        ++runLength;
        continue;
      }
      mapped = '\0';
    }

    const bool single = isDigitOrBracket(ch);
    if (inRun && mapped == runValue && !runIsSingle && !single) {
      ++runLength;
      continue;
    }
    if (inRun) out.write(runValue, runLength);
    inRun = true;
    runIsSingle = single;
    runValue = mapped;
    runLength = 1;
  }

  // The text never ends with the row separator or with packed spaces.
  if (inRun && runValue != spaceChar && runValue != rowSeparator) out.write(runValue, runLength);
  text.resize(out.size());
}
