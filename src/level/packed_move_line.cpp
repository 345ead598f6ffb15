#include "level/packed_move_line.h"

#include "characters/move_letter_run.h"
#include "characters/move_letters.h"

namespace mirrorix::internal {

bool readsAsPackedMoves(std::string_view text, uint32_t& openGroups) {
  uint32_t open = openGroups;
  bool holdsLetter = false;
  for (size_t at = 0; at < text.size(); ++at) {
    const char ch = text[at];
    if (isMoveLetter(ch)) {
      // Letters come in long runs: the rest of the run in blocks.
      holdsLetter = true;
      at += moveLetterRun(text.data() + at + 1, text.size() - at - 1);
    } else if (isDigit(ch)) {
      while (at + 1 < text.size() && isDigit(text[at + 1])) ++at;
      // A count repeats the letter or the group right after it.
      const bool repeatsSomething = at + 1 < text.size() && (isMoveLetter(text[at + 1]) || text[at + 1] == '(');
      if (!repeatsSomething) return false;
    } else if (ch == '(') {
      ++open;
    } else if (ch == ')') {
      if (open == 0) return false;
      --open;
    } else {
      return false;
    }
  }
  if (!holdsLetter) return false;
  openGroups = open;
  return true;
}

}  // namespace mirrorix::internal
