#include "packing/move_text.h"

#include <cstddef>
#include <utility>
#include <vector>

#include "packing/group_packing.h"
#include "packing/run_packing.h"

namespace {

bool isDigit(char ch) { return ch >= '0' && ch <= '9'; }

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

bool unpackMoves(const std::string& source, std::string& destination) {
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
    } else {
      target().append(pending == 0 ? 1 : pending, ch);
      pending = 0;
    }
  }
  // Groups still open at the end are dropped with their moves.
  return true;
}

void packText(bool useGroups, std::string& text, char spaceChar, char rowSeparator,
              bool lowerCase) {
  packRuns(text, spaceChar, rowSeparator, lowerCase);
  if (useGroups) packGroups(text);
}

namespace {

// Where the line starting at `lineStart` ends when it may hold `lineWidth`
// characters: a repeat count is not parted from what it repeats, so a break
// inside or right after a count moves back to the count's start. When that
// would leave the line empty (a count at least as long as the line), the
// break moves forward past the count and its character instead; the result
// is then the text's end when nothing follows.
size_t lineEnd(const std::string& text, size_t lineStart, size_t lineWidth) {
  const size_t wanted = lineStart + lineWidth;
  size_t end = wanted;
  while (end > lineStart && isDigit(text[end - 1])) --end;
  if (end > lineStart || end == wanted) return end;
  end = wanted;
  while (end < text.size() && isDigit(text[end])) ++end;
  if (end < text.size()) ++end;
  return end;
}

}  // namespace

void splitLines(std::string& text, int32_t width, int32_t indent, int32_t firstLineWidth) {
  // Lines of no width could never make progress.
  if (width <= 0) return;
  const std::string lineBreak = "\r\n" + std::string(indent > 0 ? static_cast<size_t>(indent) : 0, ' ');
  size_t lineWidth = static_cast<size_t>(firstLineWidth >= 0 ? firstLineWidth : width);
  if (text.size() <= lineWidth) return;

  std::string lines;
  lines.reserve(text.size() + (text.size() / static_cast<size_t>(width) + 2) * lineBreak.size());
  size_t lineStart = 0;
  while (text.size() - lineStart > lineWidth) {
    const size_t end = lineEnd(text, lineStart, lineWidth);
    if (end >= text.size()) break;
    lines.append(text, lineStart, end - lineStart);
    lines += lineBreak;
    lineStart = end;
    lineWidth = static_cast<size_t>(width);
  }
  lines.append(text, lineStart, std::string::npos);
  text.swap(lines);
}
