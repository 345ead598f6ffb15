// splitLines on arbitrary text, widths and indents: the loop ends, the lines
// rejoin to the text once the breaks and indents are taken out, the first
// line keeps to its width, no later line is longer than the width unless it
// holds a single count with its move, and no break parts a count from what
// it repeats. appendSplitLines appends the same lines.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "fuzz_input.h"
#include "packing/move_text.h"

using namespace mirrorix::internal;

namespace {

constexpr int32_t kWidths[] = {-1, 0, 1, 2, 3, 4, 10, 70};
constexpr int32_t kIndents[] = {0, 1, 2, 8};
constexpr int32_t kFirstWidths[] = {-5, -1, 0, 1, 2, 7, 70, std::numeric_limits<int32_t>::max()};

bool isDigit(char ch) { return ch >= '0' && ch <= '9'; }

// A line that may exceed its width: one count (digits) and at most one character.
bool isLoneCount(const std::string& line) {
  size_t digits = 0;
  while (digits < line.size() && isDigit(line[digits])) ++digits;
  return digits > 0 && line.size() <= digits + 1;
}

std::vector<std::string> splitAtBreaks(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", start)) {
    lines.push_back(text.substr(start, at - start));
    start = at + 2;
  }
  lines.push_back(text.substr(start));
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInput input(data, size);
  const int32_t width = input.pick(kWidths);
  const int32_t indent = input.pick(kIndents);
  const int32_t firstWidth = input.pick(kFirstWidths);
  std::string original = input.rest();
  for (char& ch : original) {
    if (ch == '\r') ch = 'r';  // so that every CR LF of the result is a break
  }

  std::string text = original;
  const LineWidths widths{.width = width, .indent = indent, .firstLineWidth = firstWidth};
  splitLines(text, widths);
  std::string appended = "prefix";
  appendSplitLines(original, widths, appended);
  if (appended != "prefix" + text) fuzzFailure("appendSplitLines differs from splitLines");
  if (width <= 0) {
    if (text != original) fuzzFailure("a width of 0 or less changed the text");
    return 0;
  }

  const std::vector<std::string> lines = splitAtBreaks(text);
  const std::string indentText(static_cast<size_t>(indent), ' ');
  std::string rejoined;
  for (size_t i = 0; i < lines.size(); ++i) {
    std::string line = lines[i];
    if (i > 0) {
      if (line.compare(0, indentText.size(), indentText) != 0) fuzzFailure("a line lacks its indent");
      line.erase(0, indentText.size());
      // The character before a break is never a digit: a count goes to the
      // next line with what it repeats.
      if (!rejoined.empty() && isDigit(rejoined.back())) {
        fuzzFailure("line " + std::to_string(i) + " ends in a digit before a break");
      }
    }
    const int64_t limit = i > 0 ? width : (firstWidth >= 0 ? firstWidth : width);
    if (static_cast<int64_t>(line.size()) > limit && (i == 0 || !isLoneCount(line))) {
      fuzzFailure("line " + std::to_string(i + 1) + " is longer than " + std::to_string(limit));
    }
    rejoined += line;
  }
  if (rejoined != original) fuzzFailure("the lines do not rejoin to the text");
  return 0;
}
