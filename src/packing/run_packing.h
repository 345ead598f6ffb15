// Run-length packing of drawn boards and move texts: a run of three or more
// equal characters becomes <count><char>. Used by packText for packed boards
// (rows joined by a separator) and packed solutions, and by the board writer,
// which packs each board row as it draws it (RunPacker).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "mirrorix/moves.h"

namespace mirrorix::internal {

// Whether packing keeps the letters as they are or writes A-Z as a-z: the
// public interface's choice, used as it is.
using mirrorix::LetterCase;

// As the replacement of a space or a line feed: the character is left out.
inline constexpr char kRemoved = '\0';

// What packRuns makes of spaces, line feeds and capital letters. A packed
// board uses {.space = '-', .rowSeparator = '|'} (or '_' for space); a
// packed solution removes both.
struct RunStyle {
  char space = kRemoved;         // what a space becomes
  char rowSeparator = kRemoved;  // what a line feed becomes
  LetterCase letterCase = LetterCase::keep;
};

// Packs runs of `text` in place in one pass. Line feeds become
// `style.rowSeparator` and spaces `style.space`; carriage returns are
// removed. A line end ends the run before it even where it is removed: with
// both removed, "lll\r\nlll" packs to 3l3l. A run of `style.space` (spaces,
// or bytes equal to it) before a line end or at the end of the text is
// dropped, as is a row separator that ends the text. Digits and brackets are
// copied as runs of one, so that a count already in the text is never joined
// with a new one.
void packRuns(std::string& text, RunStyle style);

// The rules of packRuns as a machine fed one piece of text after another,
// so that a board can be packed row by row while each drawn row is still in
// cache: feeding it the pieces of a text gives what packRuns gives for the
// whole text (packRuns is this machine fed once). The packed bytes go to
// `out`, which needs room for as many bytes as are fed in all; `out` may be
// the very text being fed, as packRuns does, because a packed run is never
// longer than the bytes it stands for.
//
// Two forms pack alike: the plain one, a table lookup per byte and a sweep
// per run, and the wide one (SSE2, always present on x86-64), which takes 16
// bytes at a time: it maps them in one step, finds where runs start by
// comparing the block with itself shifted by one byte, and writes a run per
// start bit; blocks with a line end, digit or bracket go through the plain
// steps from that byte. add() is the wide form where the machine has it,
// the plain one elsewhere and in a build with MIRRORIX_PLAIN_SCANS, so that
// its suite tests that one; the tests call both forms directly.
#if defined(__SSE2__)
#define MIRRORIX_WIDE_RUN_PACKING 1
#endif

// The bytes the wide form takes at a time; it packs shorter pieces as the
// plain form does.
inline constexpr size_t kWideBlockSize = 16;

class RunPacker {
 public:
  RunPacker(RunStyle style, char* out);

  // Packs the next `length` bytes of the text, in the form this build uses.
  void add(const char* text, size_t length) {
#if defined(MIRRORIX_WIDE_RUN_PACKING) && !defined(MIRRORIX_PLAIN_SCANS)
    // Pieces shorter than a block (short board rows) go to the plain form
    // straight away, without the wide form's set-up.
    if (length >= kWideBlockSize) {
      addWide(text, length);
      return;
    }
#endif
    addPlain(text, length);
  }
  // The same byte by byte.
  void addPlain(const char* text, size_t length);
#if defined(MIRRORIX_WIDE_RUN_PACKING)
  // The same 16 bytes at a time.
  void addWide(const char* text, size_t length);
#endif
  // Writes the last run (not when it is the row separator or packed
  // spaces) and returns the end of the packed bytes.
  char* finish();

 private:
  // Per byte: the value it packs as, or the code of a line end, digit or bracket.
  std::array<int16_t, 256> codes_;
  char spaceChar_;
  char rowSeparator_;
  [[maybe_unused]] bool lowerCase_;  // read by the wide form alone
  char* out_;
  // The run in progress (none while its length is 0), and the mapped value
  // that joins it: -1 when nothing can, with no run or after a digit or a
  // bracket, which end their run at once.
  char runValue_ = kRemoved;
  size_t runLength_ = 0;
  int joinValue_ = -1;
};

}  // namespace mirrorix::internal
