#include "packing/group_packing.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "characters/decimal.h"
#include "characters/digits.h"
#include "platform/file_api.h"

namespace mirrorix::internal {

namespace {

// Milliseconds from `start` to `now` on a counter that wraps at 2^32: the
// unsigned difference counts across the wrap (from 2^32 - 1 to 0 is 1 ms).
uint32_t elapsedSince(uint32_t start, uint32_t now) { return now - start; }

// The size bound is half the text's length, so that a window and one copy
// fit, but never more than this; passes try window sizes below the bound.
inline constexpr size_t kLargestSizeBound = 1023;

// What a group adds to the one copy it holds: two brackets and a count,
// taken as one digit. From ten copies on the count is longer, but so many
// copies are longer than their group by far.
inline constexpr size_t kGroupOverhead = 3;

// Whether `copies` copies of `length` characters, one after the other, are
// longer than one copy as a group, so that packing them shortens the text.
bool worthAGroup(size_t copies, size_t length) { return (copies - 1) * length > kGroupOverhead; }

// Where the token starting at `position` (inside the text) ends: after any
// digits, one character or a bracketed group up to its matching ')'; a '('
// without one runs to the end, as do digits that end the text.
size_t tokenEnd(const char* data, size_t length, size_t position) {
  while (position < length && isDigit(data[position])) ++position;
  if (position < length && data[position] == '(') {
    size_t depth = 0;
    for (++position; position < length; ++position) {
      if (data[position] == '(') {
        ++depth;
      } else if (data[position] == ')') {
        if (depth == 0) break;
        --depth;
      }
    }
  }
  if (position < length) ++position;
  return position;
}

// The tokens of a text: where each starts, and an id per token such that
// equal tokens have equal ids. Unequal tokens may share an id, which only
// costs a pass that finds nothing. collectTokens only grows the arrays, so
// that a table kept from call to call stops allocating (packGroups lets go
// of an unusually large one).
struct TokenTable {
  std::vector<size_t> starts;  // one per token, then the end of the text
  std::vector<uint32_t> ids;   // one per token
  size_t count = 0;            // tokens in use
};

// The id of a group token: a hash of its text.
uint32_t groupTokenId(const char* token, size_t length) {
  uint32_t hash = 2166136261u;  // FNV-1a
  for (size_t i = 0; i < length; ++i) hash = (hash ^ static_cast<unsigned char>(token[i])) * 16777619u;
  return hash;
}

// Splits data[from, end) into tokens, writing their starts and ids from
// index `index` on; returns the index after the last. The range must end
// on a token boundary of the text. Most tokens are a single character or a
// count with its character, which are read here without tokenEnd; a count
// and its character make the id (count * 256 + character, wrapping).
size_t splitTokens(const char* data, size_t from, size_t end, size_t* starts, uint32_t* ids, size_t index) {
  for (size_t position = from; position < end; ++index) {
    const char first = data[position];
    starts[index] = position;
    if (!isDigit(first) && first != '(') {
      ids[index] = static_cast<unsigned char>(first);
      ++position;
      continue;
    }
    const size_t start = position;
    uint32_t count = 0;
    for (; position < end && isDigit(data[position]); ++position) {
      count = count * 10 + static_cast<uint32_t>(data[position] - '0');
    }
    if (position < end && data[position] != '(') {
      ids[index] = (count << 8) | static_cast<unsigned char>(data[position]);
      ++position;
      continue;
    }
    // A group, or digits that end the text.
    position = tokenEnd(data, end, start);
    ids[index] = groupTokenId(data + start, position - start);
  }
  return index;
}

void collectTokens(const std::string& text, TokenTable& tokens) {
  const size_t length = text.size();
  if (tokens.starts.size() < length + 1) {
    tokens.starts.resize(length + 1);
    tokens.ids.resize(length + 1);
  }
  tokens.count = splitTokens(text.data(), 0, length, tokens.starts.data(), tokens.ids.data(), 0);
  tokens.starts[tokens.count] = length;
}

// Whether a pass at `size` may pack: false only when it cannot. A pass packs
// where `size` tokens are followed by m - 1 copies of themselves, their
// text of length l, and (m - 1) * l > 3. Copies from token i on mean
// ids[j] == ids[j + size] for every j from i to i + (m - 1) * size - 1;
// such a stretch of equal pairs, when it holds `size` indices or more,
// holds a multiple of `size`. So the search probes the multiples, stretches
// each hit both ways as far as it goes, and checks the starts in it; it then
// goes on behind the stretch. Ids that are equal without their tokens being
// equal can only make it say true wrongly.
bool mayPackAtSize(const TokenTable& tokens, size_t size) {
  const size_t tokenCount = tokens.count;
  if (tokenCount < 2 * size) return false;
  const size_t* const starts = tokens.starts.data();
  const uint32_t* const ids = tokens.ids.data();
  const size_t stretchEnd = tokenCount - size;  // j + size must be a token
  for (size_t probe = 0; probe < stretchEnd; probe += size) {
    if (ids[probe] != ids[probe + size]) continue;
    // Left of the previous multiple the pairs were probed already.
    const size_t lowest = probe >= size ? probe - size + 1 : 0;
    size_t from = probe;
    while (from > lowest && ids[from - 1] == ids[from - 1 + size]) --from;
    size_t to = probe + 1;
    while (to < stretchEnd && ids[to] == ids[to + size]) ++to;
    for (size_t start = from; start + size <= to; ++start) {
      const size_t copies = 1 + (to - start) / size;
      if (worthAGroup(copies, starts[start + size] - starts[start])) return true;
    }
    probe = to / size * size;
  }
  return false;
}

// Number of copies of data[start, start + length) standing one after the
// other from `start` on, the window itself included.
size_t countCopies(const char* data, size_t textLength, size_t start, size_t length) {
  size_t copies = 1;
  size_t next = start + length;
  while (length <= textLength - next && std::memcmp(data + start, data + next, length) == 0) {
    ++copies;
    next += length;
  }
  return copies;
}

// One pass with windows of `windowSize` tokens, left to right; returns the
// number of packs made. The window is compared with the text that follows
// it, and its copies are whole tokens: every token of a window that has
// text after it ends inside the window (a count ends at its character, a
// group at its ')'), so the same characters after it split into the same
// tokens. Hence a copy can only follow where the next windowSize tokens
// have the ids of the window's tokens, and after a pack the window moves on
// by whole copies.
//
// The packed text is written over the front of the text while the pass
// reads further on: a group is shorter than its copies, so the writing
// never overtakes the reading. The token table is rewritten alongside: the
// tokens around a group keep their ids and move with their text, and the
// group is split afresh (one token, unless the window holds a ')' of no
// group, which ends the new group early). At most windowSize + 1 tokens
// take the place of at least twice windowSize, so the table's writing
// never overtakes its reading either.
size_t packPass(std::string& text, size_t windowSize, TokenTable& tokens) {
  char* const data = text.data();
  const size_t textLength = text.size();
  size_t* const starts = tokens.starts.data();
  uint32_t* const ids = tokens.ids.data();
  const size_t tokenCount = tokens.count;
  size_t written = 0;  // data[0, written) is the packed text of data[0, read)
  size_t read = 0;
  size_t tokensWritten = 0;  // the same for the token table
  size_t tokensRead = 0;
  size_t packs = 0;
  // Moves the tokens from tokensRead up to `upTo` (exclusive) and their
  // text down to where the packed text ends.
  const auto keepUpTo = [&](size_t upTo) {
    const size_t shift = read - written;
    for (size_t i = tokensRead; i < upTo; ++i) {
      starts[tokensWritten] = starts[i] - shift;
      ids[tokensWritten++] = ids[i];
    }
    const size_t end = starts[upTo];
    std::memmove(data + written, data + read, end - read);
    written += end - read;
    tokensRead = upTo;
    read = end;
  };
  size_t first = 0;  // the window's first token
  // A copy is windowSize whole tokens after the window, equal to its own.
  while (first + 2 * windowSize <= tokenCount) {
    const uint32_t* const window = ids + first;
    if (window[0] != window[windowSize]) {
      ++first;
      continue;
    }
    size_t same = 1;
    while (same < windowSize && window[same] == window[windowSize + same]) ++same;
    if (same < windowSize) {
      ++first;
      continue;
    }
    const size_t start = starts[first];
    const size_t length = starts[first + windowSize] - start;
    const size_t copies = countCopies(data, textLength, start, length);
    if (!worthAGroup(copies, length)) {
      ++first;
      continue;
    }
    keepUpTo(first);
    const size_t groupStart = written;
    // The window's text moves first: the count may land where it stood.
    const size_t digits = decimalDigits(copies);
    std::memmove(data + written + digits + 1, data + start, length);
    writeDecimal(data + written, copies);
    data[written + digits] = '(';
    written += digits + 1 + length;
    data[written++] = ')';
    tokensWritten = splitTokens(data, groupStart, written, starts, ids, tokensWritten);
    first += copies * windowSize;
    tokensRead = first;
    read = start + copies * length;
    ++packs;
  }
  if (packs != 0) {
    keepUpTo(tokenCount);
    starts[tokensWritten] = written;
    tokens.count = tokensWritten;
    text.resize(written);
  }
  return packs;
}

// The search from its first pass on, with the start time already read.
GroupSearchCounts searchGroups(std::string& text, TickCounter ticks, uint32_t startTime,
                               size_t sizeBound, TokenTable& tokens) {
  GroupSearchCounts counts;
  collectTokens(text, tokens);
  size_t windowSize = 2;
  for (;;) {
    // A size that cannot pack would make a pass that packs nothing: the next
    // size is one larger, and the search ends at the bound. Once a window
    // and its copy need more tokens than the text holds, no larger size can
    // pack either, so every pass up to the bound would find nothing.
    for (;;) {
      const size_t tokenCount = tokens.count;
      if (2 * windowSize > tokenCount) {
        counts.passesSkipped += sizeBound - windowSize;
        return counts;
      }
      if (mayPackAtSize(tokens, windowSize)) break;
      ++counts.passesSkipped;
      if (++windowSize >= sizeBound) return counts;
    }
    if (elapsedSince(startTime, ticks()) > kGroupPackingBudgetMs) return counts;
    const size_t packs = packPass(text, windowSize, tokens);
    ++counts.passesRun;
    if (packs > 0) ++counts.passesPacking;
    // The next size is windowSize + 1 - packs. At 0 or below the search
    // ends: a window of no tokens would match itself without end.
    if (packs >= windowSize + 1) return counts;
    windowSize = windowSize + 1 - packs;
    if (windowSize >= sizeBound) return counts;
  }
}

}  // namespace

size_t nextToken(const std::string& text, size_t position) {
  if (position >= text.size()) return text.size();
  return tokenEnd(text.data(), text.size(), position);
}

void packGroups(std::string& text) { packGroups(text, platform::getTickCount); }

GroupSearchCounts packGroups(std::string& text, TickCounter ticks) {
  const uint32_t startTime = ticks();
  const size_t half = text.size() / 2;
  const size_t sizeBound = std::min(half, kLargestSizeBound);
  if (sizeBound <= 2) return {};

  // Kept from call to call, so that searches on solutions and boards stop
  // allocating; the table of an unusually long text is let go at once.
  constexpr size_t kKeptTableSize = size_t{1} << 16;
  thread_local TokenTable tokens;
  const GroupSearchCounts counts = searchGroups(text, ticks, startTime, sizeBound, tokens);
  if (tokens.starts.size() > kKeptTableSize) tokens = TokenTable();
  return counts;
}

}  // namespace mirrorix::internal
