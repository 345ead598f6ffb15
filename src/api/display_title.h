// The title a person reads for each level of a file, found from the lines
// between boards as they go by:
// - in a file whose titles stand above their boards (the first board has a
//   "Title:" line above it and none on the line right below it), each level takes
//   the "Title:" between the previous board and its own;
// - otherwise the level's own title (what its record holds);
// - if that is empty, the nearest plain text line above the board (such as
//   "; 12" in Boxoban files), its leading comment marks removed.
// A plain line is not empty, not a "Key: value" header and not moves.
#pragma once

#include <string>
#include <string_view>

namespace mirrorix::internal {

class DisplayTitles {
 public:
  // A line that stands between boards, in file order.
  void see(std::string_view line);
  // The same for the first line of a solution, which is neither a title nor
  // plain text.
  void seeSolutionLine();
  // A board begins: the lines seen since the one before are its candidates.
  void boardFound();
  // The title of the level whose board was found last, given its own title.
  std::string_view titleOf(std::string_view ownTitle) const;

 private:
  bool firstBoardSeen_ = false;
  bool titleAboveFirst_ = false;  // the first board has a "Title:" above it
  // The line right below the first board: still awaited, or whether it was
  // a "Title:" (then the first level's own, written below its board).
  bool awaitingLineBelowFirst_ = false;
  bool titleBelowFirst_ = false;
  // Since the previous board, and for the last board found.
  std::string titleAbove_;
  std::string plainAbove_;
  std::string boardTitleAbove_;
  std::string boardPlainAbove_;
};

}  // namespace mirrorix::internal
