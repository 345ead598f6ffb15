#include "packing/move_text.h"

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <utility>
#include <vector>

#include "characters/digits.h"
#include "packing/group_packing.h"
#include "packing/run_packing.h"

namespace mirrorix::internal {

namespace {

bool isIgnored(char ch) {
  return ch == '\t' || ch == '\n' || ch == '\r' || ch == ' ' || ch == '>' || ch == '\\';
}

// A group opened by '(' or '[' and not yet closed.
struct OpenGroup {
  uint32_t count;
  std::string moves;
};

void appendCopies(std::string& target, const std::string& moves, uint32_t count) {
  target.reserve(target.size() + moves.size() * count);
  for (uint32_t i = 0; i < count; ++i) target += moves;
}

}  // namespace

// The test is three byte ranges that hold all of those and a few neighbours
// (control characters, '*' to '@', '^'), none of them a move letter; a text
// with a neighbour just takes the long way.
bool expandsToItself(std::string_view source) {
  // Bitwise, not short-circuit, so that the loop runs many bytes at a time.
  unsigned special = 0;
  for (const char ch : source) {
    const auto byte = static_cast<uint8_t>(ch);
    const bool controlOrBlank = byte <= ' ';
    const bool bracketDigitOrNeighbour = static_cast<uint8_t>(byte - '(') <= '@' - '(';
    const bool squareBracketOrBackslash = static_cast<uint8_t>(byte - '[') <= '^' - '[';
    special |= static_cast<unsigned>(controlOrBlank) | static_cast<unsigned>(bracketDigitOrNeighbour) |
               static_cast<unsigned>(squareBracketOrBackslash);
  }
  return special == 0;
}

namespace {

uint64_t cappedProduct(uint64_t a, uint64_t b) {
  constexpr uint64_t kCap = kMaxUnpackedMoves + 1;
  return b != 0 && a > kCap / b ? kCap : std::min(a * b, kCap);
}

}  // namespace

// Follows unpackMoves character by character, keeping for each open group
// how many times its contents are written instead of the contents.
namespace {

// The moves unpackMoves makes of `text`, capped at kMaxUnpackedMoves + 1:
// counting stops where unpacking does (a closing bracket without its
// opening one), and groups still open at the end count as if closed, which
// makes the count an upper bound there. `whole` says whether neither
// happened.
uint64_t countUnpacked(std::string_view text, bool& whole) {
  constexpr uint64_t kCap = kMaxUnpackedMoves + 1;
  std::vector<uint64_t> repeats{1};  // of the text at each depth
  uint64_t pending = 0;
  uint64_t size = 0;
  whole = true;
  for (const char ch : text) {
    if (isIgnored(ch)) {
      pending = 0;
    } else if (ch == '(' || ch == '[') {
      repeats.push_back(cappedProduct(repeats.back(), pending == 0 ? 1 : pending));
      pending = 0;
    } else if (ch == ')' || ch == ']') {
      if (repeats.size() == 1) {
        whole = false;
        return size;
      }
      repeats.pop_back();
      pending = 0;
    } else if (isDigit(ch)) {
      pending = std::min(pending * 10 + static_cast<uint64_t>(ch - '0'), kCap);
    } else {
      size = std::min(size + cappedProduct(repeats.back(), pending == 0 ? 1 : pending), kCap);
      pending = 0;
    }
  }
  whole = repeats.size() == 1;
  return size;
}

}  // namespace

std::optional<uint64_t> unpackedSize(std::string_view text) {
  bool whole = false;
  const uint64_t size = countUnpacked(text, whole);
  return whole ? std::optional(size) : std::nullopt;
}

uint64_t unpackedSizeBound(std::string_view text) {
  bool whole = false;
  return countUnpacked(text, whole);
}

bool unpacksWhole(std::string_view text) {
  if (expandsToItself(text)) return true;
  const std::optional<uint64_t> size = unpackedSize(text);
  return size && *size <= kMaxUnpackedMoves;
}

bool unpackMoves(std::string_view source, std::string& destination) {
  if (expandsToItself(source)) {
    destination.append(source);
    return true;
  }
  destination.reserve(destination.size() + source.size());
  std::vector<OpenGroup> groups;
  uint32_t pending = 0;
  // Counts beyond 2^32 wrap; real counts are far below that.
  const auto target = [&]() -> std::string& {
    return groups.empty() ? destination : groups.back().moves;
  };

  for (const char ch : source) {
    if (isIgnored(ch)) {
      pending = 0;
    } else if (ch == '(' || ch == '[') {
      // A group without a count in front is taken once, like a single move.
      groups.push_back({pending == 0 ? 1 : pending, {}});
      pending = 0;
    } else if (ch == ')' || ch == ']') {
      if (groups.empty()) return false;
      OpenGroup closed = std::move(groups.back());
      groups.pop_back();
      if (!closed.moves.empty()) appendCopies(target(), closed.moves, closed.count);
      pending = 0;
    } else if (isDigit(ch)) {
      pending = pending * 10 + static_cast<uint32_t>(ch - '0');
    } else if (pending <= 1) {
      target() += ch;
      pending = 0;
    } else {
      target().append(pending, ch);
      pending = 0;
    }
  }
  // Groups still open at the end are dropped with their moves.
  return true;
}

void packText(std::string& text, const PackStyle& style) {
  packRuns(text, {.space = style.space, .rowSeparator = style.rowSeparator, .letterCase = style.letterCase});
  if (style.groups == Groups::yes) packGroups(text);
}

namespace {

// Which line of a split text a break ends.
enum class LineKind : uint8_t { first, later };

// Where the line starting at `lineStart` ends when it may hold `lineWidth`
// characters: a repeat count is not parted from what it repeats, so a break
// inside or right after a count moves back to the count's start. On the
// first line that may leave the line empty: the text then begins on the
// next line, and the first line keeps to its width. A later line starts
// right after an indent, where an empty line would never end the loop; so
// when a count fills it, the break moves forward past the count and its
// character instead (to the text's end when nothing follows).
size_t lineEnd(std::string_view text, size_t lineStart, size_t lineWidth, LineKind kind) {
  const size_t wanted = lineStart + lineWidth;
  size_t end = wanted;
  while (end > lineStart && isDigit(text[end - 1])) --end;
  if (end > lineStart || end == wanted || kind == LineKind::first) return end;
  end = wanted;
  while (end < text.size() && isDigit(text[end])) ++end;
  if (end < text.size()) ++end;
  return end;
}

// The width of the first line.
size_t firstLineWidth(const LineWidths& widths) {
  return static_cast<size_t>(widths.firstLineWidth >= 0 ? widths.firstLineWidth : widths.width);
}

// Whether the text stays one line: it fits the first line, or the lines have
// no width, where a split could never make progress.
bool staysWhole(std::string_view text, const LineWidths& widths) {
  return widths.width <= 0 || text.size() <= firstLineWidth(widths);
}

}  // namespace

void appendSplitLines(std::string_view text, const LineWidths& widths, std::string& destination) {
  if (staysWhole(text, widths)) {
    destination.append(text);
    return;
  }
  const auto width = static_cast<size_t>(widths.width);
  size_t lineWidth = firstLineWidth(widths);
  const size_t indentLength = widths.indent > 0 ? static_cast<size_t>(widths.indent) : 0;
  destination.reserve(destination.size() + text.size() +
                      (text.size() / width + 2) * (2 + indentLength));
  size_t lineStart = 0;
  LineKind kind = LineKind::first;
  while (text.size() - lineStart > lineWidth) {
    const size_t end = lineEnd(text, lineStart, lineWidth, kind);
    if (end >= text.size()) break;
    destination.append(text.substr(lineStart, end - lineStart));
    destination += "\r\n";
    destination.append(indentLength, ' ');
    lineStart = end;
    lineWidth = width;
    kind = LineKind::later;
  }
  destination.append(text.substr(lineStart));
}

void splitLines(std::string& text, const LineWidths& widths) {
  if (staysWhole(text, widths)) return;
  std::string lines;
  appendSplitLines(text, widths, lines);
  text.swap(lines);
}

}  // namespace mirrorix::internal
