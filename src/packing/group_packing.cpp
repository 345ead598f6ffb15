#include "packing/group_packing.h"

#include <cstring>
#include <vector>

#include "characters/digits.h"
#include "platform/file_api.h"

namespace {

// Milliseconds from `start` to `now` on a counter that wraps at 2^32.
uint32_t elapsedSince(uint32_t start, uint32_t now) {
  if (now >= start) return now - start;
  return now + (UINT32_MAX - start);
}

// Fills `starts` with the start of every token from `from` on, followed by the
// end of the text, so that tokens [i, j) span the text starts[i] .. starts[j].
void collectTokenStarts(const std::string& text, size_t from, std::vector<size_t>& starts) {
  starts.clear();
  for (size_t position = from; position < text.size(); position = nextToken(text, position)) {
    starts.push_back(position);
  }
  starts.push_back(text.size());
}

// Number of copies of text[start, start + length) standing one after the
// other from `start` on, the window itself included.
size_t countCopies(const std::string& text, size_t start, size_t length) {
  const char* data = text.data();
  size_t copies = 1;
  size_t next = start + length;
  while (length <= text.size() - next && std::memcmp(data + start, data + next, length) == 0) {
    ++copies;
    next += length;
  }
  return copies;
}

// Index of the first token in `starts`, from `from` on, that begins at or
// after `position`.
size_t tokenAt(const std::vector<size_t>& starts, size_t from, size_t position) {
  while (from + 1 < starts.size() && starts[from] < position) ++from;
  return from;
}

// One pass with windows of `windowSize` tokens, left to right; returns the
// number of packs made. `starts` holds the token starts of the text (and its
// end). The pass reads the text as it was when the pass began and writes
// the packed text into `packed`: after a pack the window moves on behind the
// copies it replaced, over text the pack did not touch, so every step is an
// index move and the pass stays linear in the text length apart from the
// comparisons. With packs, `text` becomes the packed text and `starts` is
// left for the caller to rebuild.
size_t packPass(std::string& text, size_t windowSize, std::vector<size_t>& starts,
                std::string& packed) {
  packed.clear();
  size_t copied = 0;  // text before this position is in `packed` already
  size_t first = 0;   // index of the window's first token
  size_t packs = 0;
  while (first + 1 < starts.size()) {
    const size_t tokenCount = starts.size() - 1;
    const size_t start = starts[first];
    // Every token holds at least one character: a window that starts here
    // or further right has no room left for a copy after it.
    if (text.size() - start < 2 * windowSize) break;
    const size_t end = starts[first + windowSize < tokenCount ? first + windowSize : tokenCount];
    const size_t length = end - start;
    if (end < text.size() && text[start] == text[end]) {
      const size_t copies = countCopies(text, start, length);
      // The group (length + 2 characters and the count) must be shorter
      // than the copies it replaces.
      if (copies * length > length + 3) {
        packed.append(text, copied, start - copied);
        packed += std::to_string(copies);
        packed += '(';
        packed.append(text, start, length);
        packed += ')';
        copied = start + copies * length;
        ++packs;
        first = tokenAt(starts, first, copied);
        // Copies of whole tokens end on a token start; should they not, the
        // tokens behind the group are found afresh.
        if (starts[first] != copied) {
          collectTokenStarts(text, copied, starts);
          first = 0;
        }
        continue;
      }
    }
    ++first;
  }
  if (packs != 0) {
    packed.append(text, copied, std::string::npos);
    text.swap(packed);
  }
  return packs;
}

}  // namespace

size_t nextToken(const std::string& text, size_t position) {
  const size_t length = text.size();
  if (position >= length) return length;
  while (position < length && isDigit(text[position])) ++position;
  if (position < length && text[position] == '(') {
    size_t depth = 0;
    for (++position; position < length; ++position) {
      if (text[position] == '(') {
        ++depth;
      } else if (text[position] == ')') {
        if (depth == 0) break;
        --depth;
      }
    }
  }
  if (position < length) ++position;
  return position;
}

void packGroups(std::string& text) { packGroups(text, platform::getTickCount); }

void packGroups(std::string& text, TickCounter ticks) {
  const uint32_t startTime = ticks();
  const size_t half = text.size() / 2;
  const size_t sizeBound = half >= 1024 ? 1023 : half;
  if (sizeBound <= 2) return;

  // Token starts stay valid from pass to pass until a pass packs.
  std::vector<size_t> starts;
  std::string packed;
  collectTokenStarts(text, 0, starts);
  size_t windowSize = 2;
  for (;;) {
    if (elapsedSince(startTime, ticks()) > kGroupPackingBudgetMs) return;
    const size_t packs = packPass(text, windowSize, starts, packed);
    if (packs > 0) collectTokenStarts(text, 0, starts);
    // The next size is windowSize + 1 - packs. At 0 or below the search
    // ends: a window of no tokens would match itself without end.
    if (packs >= windowSize + 1) return;
    windowSize = windowSize + 1 - packs;
    if (windowSize >= sizeBound) return;
    // A window and a copy of it take twice its tokens. Once the text holds
    // fewer, no later pass can pack (sizes only grow while nothing packs),
    // so the passes up to the bound would leave the text as it is.
    if (packs == 0 && 2 * windowSize > starts.size() - 1) return;
  }
}
