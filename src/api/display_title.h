// The title a person reads for each level of a file, found from the lines
// around its board as they go by, per level:
// (a) the first "Title:" line (any letter case, blanks around the colon)
//     among the non-blank lines right below the board, up to the first
//     blank line or the next board; an empty value counts and is the title;
// (b) otherwise, from the nearest block of non-blank lines above the board
//     (blank lines between it and the board allowed), unless that block
//     begins right below the previous board (it is that board's notes) or
//     holds the first line of a stored solution: the block's last "Title:"
//     line, or, when the block is one line that is no "Key: value" line,
//     that line without the blanks and the ';', '\'' and ':' at its start
//     (Boxoban's "; 12" gives "12"; a leading '#' stays);
// (c) otherwise empty: a paragraph of several lines above a board is a note.
#pragma once

#include <string>
#include <string_view>

namespace mirrorix::internal {

class DisplayTitles {
 public:
  // A line that stands between boards, in file order.
  void see(std::string_view line);
  // The first line of a stored solution: a non-blank line, never a title.
  void seeSolutionLine();
  // A board begins; the block above it is settled.
  void boardFound();
  // The title of the level whose board was found last. Final once the lines
  // below that board up to the next board have been seen.
  std::string_view title() const { return titleBelow_ ? std::string_view(below_) : std::string_view(above_); }

 private:
  // A run of non-blank lines between two blank ones (or a board).
  struct Block {
    bool exists = false;      // a block stands between the last board and now
    bool open = false;        // no blank line has ended it yet
    bool belowBoard = false;  // it began right below the last board's rows
    bool holdsSolution = false;
    size_t lines = 0;
    bool hasTitle = false;
    std::string lastTitle;  // the value of its last "Title:" line
    std::string firstLine;  // trimmed
  };
  void addLine(std::string_view text, bool isSolution);
  std::string titleAbove() const;

  Block block_;
  bool rightBelowBoard_ = false;  // no blank line since the last board's rows
  bool searchingBelow_ = false;   // rule (a) still looks for a "Title:"
  bool titleBelow_ = false;       // rule (a) found one
  std::string below_;
  std::string above_;  // rule (b)'s title for the last board
};

}  // namespace mirrorix::internal
