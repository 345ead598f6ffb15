#include "packing/run_packing.h"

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
  explicit RunWriter(std::string& text) : text_(text) {}

  // Writes `length` copies of `value` in packed form; a value of 0 writes nothing.
  void write(char value, size_t length) {
    if (value == '\0' || length == 0) return;
    if (length >= 3) {
      writeCount(length);
      put(value);
      return;
    }
    for (size_t i = 0; i < length; ++i) put(value);
  }

  size_t size() const { return position_; }

 private:
  void put(char ch) { text_[position_++] = ch; }

  void writeCount(size_t count) {
    char digits[24];
    size_t used = 0;
    for (; count > 0; count /= 10) digits[used++] = static_cast<char>('0' + count % 10);
    while (used > 0) put(digits[--used]);
  }

  std::string& text_;
  size_t position_ = 0;
};

}  // namespace

void packRuns(std::string& text, char spaceChar, char rowSeparator, bool lowerCase) {
  RunWriter out(text);
  bool inRun = false;
  bool runIsSingle = false;  // digits and brackets end their run at once
  char runValue = '\0';
  size_t runLength = 0;

  const size_t length = text.size();
  for (size_t i = 0; i < length; ++i) {
    const char ch = text[i];
    char mapped = ch;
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
    } else if (ch == ' ') {
      mapped = spaceChar;
    } else if (lowerCase && ch >= 'A' && ch <= 'Z') {
      mapped = static_cast<char>(ch - 'A' + 'a');
    }

    const bool single = isDigitOrBracket(ch);
    if (inRun && !runIsSingle && !single && mapped == runValue) {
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
