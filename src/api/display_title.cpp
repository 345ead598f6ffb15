#include "api/display_title.h"

#include "characters/ascii_case.h"
#include "characters/digits.h"

namespace mirrorix::internal {

namespace {

constexpr std::string_view kWhiteSpace = " \t\r\n\f\v";

std::string_view trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(kWhiteSpace);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kWhiteSpace) - first + 1);
}

// The value of a "Title:" line (any letter case, blanks before and after
// the ':'), trimmed; false for any other line. `text` is trimmed.
bool titleValue(std::string_view text, std::string_view& value) {
  constexpr std::string_view kKey = "title";
  if (text.size() < kKey.size() || !equalsIgnoringAsciiCase(text.substr(0, kKey.size()), kKey)) return false;
  const std::string_view rest = text.substr(kKey.size());
  const size_t colon = rest.find_first_not_of(kWhiteSpace);
  if (colon == std::string_view::npos || rest[colon] != ':') return false;
  value = trimmed(rest.substr(colon + 1));
  return true;
}

bool isLetter(char ch) { return isUpperAscii(ch) || isLowerAscii(ch); }

// A letter, then letters, digits, blanks, '_' or '-', then ':' ("Author: X",
// "Solution (1):" is none). `text` is trimmed.
bool isKeyValueLine(std::string_view text) {
  if (text.empty() || !isLetter(text[0])) return false;
  size_t i = 1;
  while (i < text.size() &&
         (isLetter(text[i]) || isDigit(text[i]) || text[i] == ' ' || text[i] == '\t' || text[i] == '_' || text[i] == '-')) {
    ++i;
  }
  return i < text.size() && text[i] == ':';
}

// A one-line title above a board without its comment marks: "; 12" is "12".
std::string_view withoutCommentMarks(std::string_view text) {
  const size_t marks = text.find_first_not_of(";':");
  return marks == std::string_view::npos ? std::string_view() : trimmed(text.substr(marks));
}

}  // namespace

void DisplayTitles::see(std::string_view line) {
  const std::string_view text = trimmed(line);
  if (text.empty()) {
    rightBelowBoard_ = false;
    searchingBelow_ = false;
    block_.open = false;
    return;
  }
  addLine(text, false);
}

void DisplayTitles::seeSolutionLine() { addLine({}, true); }

void DisplayTitles::addLine(std::string_view text, bool isSolution) {
  std::string_view value;
  const bool isTitle = !isSolution && titleValue(text, value);
  if (searchingBelow_ && isTitle) {
    below_.assign(value);
    titleBelow_ = true;
    searchingBelow_ = false;
  }
  if (!block_.open) {
    // A new block; its strings keep their room from block to block.
    block_.exists = true;
    block_.open = true;
    block_.belowBoard = rightBelowBoard_;
    block_.holdsSolution = false;
    block_.lines = 0;
    block_.hasTitle = false;
    block_.lastTitle.clear();
    block_.firstLine.assign(text);
  }
  ++block_.lines;
  block_.holdsSolution = block_.holdsSolution || isSolution;
  if (isTitle) {
    block_.hasTitle = true;
    block_.lastTitle.assign(value);
  }
}

std::string DisplayTitles::titleAbove() const {
  if (!block_.exists || block_.belowBoard || block_.holdsSolution) return {};
  if (block_.hasTitle) return block_.lastTitle;
  if (block_.lines == 1 && !isKeyValueLine(block_.firstLine)) return std::string(withoutCommentMarks(block_.firstLine));
  return {};
}

void DisplayTitles::boardFound() {
  above_ = titleAbove();
  block_.exists = false;
  block_.open = false;
  rightBelowBoard_ = true;
  searchingBelow_ = true;
  titleBelow_ = false;
  below_.clear();
}

}  // namespace mirrorix::internal
