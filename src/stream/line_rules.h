// The rules that cut bytes into lines, shared by both line readers
// (c_TextStream::readLine and LineReader): LF, CR LF and a lone CR end a
// line; the last line needs no terminator; tabs expand to stops every
// `kTabWidth` columns; every other byte (NUL, 0x1A) belongs to the line.
// The readers only fetch bytes; where a line ends is decided here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace mirrorix::internal {

// The UTF-8 byte-order mark with which Windows editors open a text file. At
// the very start of a file it is no part of the first line: the readers
// take it off and the rewrite writes it out first, unchanged.
inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The tab stop distance with which level files are read.
inline constexpr uint32_t kTabWidth = 8;

// Whether bytes may follow those at hand: a CR at their end and a line without
// terminator can only be judged once the input has ended.
enum class MoreInput : uint8_t { mayFollow, ended };

// Where the line at the front of the bytes ends.
struct LineEnd {
  size_t length = 0;      // bytes of the line, without its terminator
  size_t terminator = 0;  // 2 for CR LF, 1 for LF or a lone CR, 0 at the end of the input
};

// What a reader knows of the line it is looking for while the bytes at hand
// grow; start each line with a fresh one.
struct LineScan {
  size_t scanned = 0;   // the bytes before this offset hold no line end
  bool sawTab = false;  // a tab stands in the line scanned so far
};

// Index of the first CR or LF in `bytes`, or `count` when there is none;
// sets `sawTab` when a tab stands before it (never clears it).
size_t findFirstCrOrLf(const char* bytes, size_t count, bool& sawTab);

// The end of the line that starts at `bytes[0]`, or nothing when it depends on
// bytes not yet at hand (then call again with more; `scan` remembers how far
// the bytes were looked at). With `MoreInput::ended` there is always an
// answer: the bytes up to the end form the last line, which is empty when
// `bytes` is (the caller decides whether that counts as a line). Inline: it
// runs once per line of every file.
inline std::optional<LineEnd> findLineEnd(std::string_view bytes, MoreInput more, LineScan& scan) {
  const size_t from = scan.scanned;
  const size_t at = from + findFirstCrOrLf(bytes.data() + from, bytes.size() - from, scan.sawTab);
  if (at == bytes.size()) {
    scan.scanned = at;
    if (more == MoreInput::mayFollow) return std::nullopt;
    return LineEnd{at, 0};  // the last line, unterminated
  }
  if (bytes[at] == '\n') return LineEnd{at, 1};
  if (at + 1 < bytes.size()) return LineEnd{at, bytes[at + 1] == '\n' ? size_t{2} : size_t{1}};
  // A CR at the end of the bytes at hand: only the next byte tells whether it
  // is a CR LF, so look at the CR again once there are more.
  scan.scanned = at;
  if (more == MoreInput::mayFollow) return std::nullopt;
  return LineEnd{at, 1};
}

// Replaces each tab of `line` by spaces up to the next multiple of `tabWidth`,
// counted in the line as expanded so far; `tabWidth` 0 leaves tabs alone.
void expandTabs(std::string& line, uint32_t tabWidth);

}  // namespace mirrorix::internal
