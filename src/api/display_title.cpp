#include "api/display_title.h"

#include <algorithm>

#include "characters/ascii_case.h"

namespace mirrorix::internal {

namespace {

constexpr std::string_view kWhiteSpace = " \t\r\n\f\v";

std::string_view trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(kWhiteSpace);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kWhiteSpace) - first + 1);
}

// The value of a "Title:" line (any letter case, blanks before the ':'),
// or false.
bool titleValue(std::string_view text, std::string_view& value) {
  constexpr std::string_view kKey = "title";
  if (text.size() < kKey.size() || !equalsIgnoringAsciiCase(text.substr(0, kKey.size()), kKey)) return false;
  const std::string_view rest = text.substr(kKey.size());
  const size_t colon = rest.find_first_not_of(kWhiteSpace);
  if (colon == std::string_view::npos || rest[colon] != ':') return false;
  value = trimmed(rest.substr(colon + 1));
  return true;
}

// Letters and spaces, then ':': a header such as "Author: ..." or "Solution:".
bool isHeader(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && (isUpperAscii(text[i]) || isLowerAscii(text[i]) || text[i] == ' ')) ++i;
  return i > 0 && i < text.size() && text[i] == ':';
}

// Only move letters, digits, brackets and blanks: a line of moves.
bool looksLikeMoves(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char ch) {
    switch (ch) {
      case 'l': case 'u': case 'r': case 'd': case 'L': case 'U': case 'R': case 'D':
      case '(': case ')': case ' ': case '\t': case '\r': case '\n': case '\f': case '\v':
        return true;
      default:
        return ch >= '0' && ch <= '9';
    }
  });
}

}  // namespace

void DisplayTitles::see(std::string_view line) {
  const std::string_view text = trimmed(line);
  std::string_view value;
  const bool isTitle = titleValue(text, value);
  if (awaitingLineBelowFirst_) {
    awaitingLineBelowFirst_ = false;
    titleBelowFirst_ = isTitle;
  }
  if (isTitle) {
    titleAbove_.assign(value);
    plainAbove_.clear();  // a plain line above the title is no nearer one
    return;
  }
  if (text.empty() || looksLikeMoves(text) || isHeader(text)) return;
  const size_t start = text.find_first_not_of(";'# \t\r\n\f\v");
  plainAbove_.assign(start == std::string_view::npos ? std::string_view() : text.substr(start));
}

void DisplayTitles::seeSolutionLine() {
  if (!awaitingLineBelowFirst_) return;
  awaitingLineBelowFirst_ = false;
  titleBelowFirst_ = false;
}

void DisplayTitles::boardFound() {
  if (!firstBoardSeen_) {
    firstBoardSeen_ = true;
    titleAboveFirst_ = !titleAbove_.empty();
    awaitingLineBelowFirst_ = true;
  }
  boardTitleAbove_.swap(titleAbove_);
  boardPlainAbove_.swap(plainAbove_);
  titleAbove_.clear();
  plainAbove_.clear();
}

std::string_view DisplayTitles::titleOf(std::string_view ownTitle) const {
  // A "Title:" right below the first board is its own: the one above it
  // then names the collection (as in .sok files), and titles stand below.
  const bool titlesAbove = titleAboveFirst_ && !titleBelowFirst_;
  const std::string_view title = titlesAbove ? std::string_view(boardTitleAbove_) : ownTitle;
  return title.empty() ? std::string_view(boardPlainAbove_) : title;
}

}  // namespace mirrorix::internal
