// The level text parser, fed one line at a time. It tells each line's role
// (board row, solution, continuation of a solution, anything else) as it
// takes it, fills the level record (board rows, header values, solutions)
// and says when the board's rows are certain, so that a reader can write out
// every line whose fate is decided without waiting for the level's end.
// LevelReader drives it, one level at a time.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "level/board_rows.h"
#include "level/sokoban_level.h"

namespace mirrorix::internal {

enum class LineRole : uint8_t {
  other,         // a line the level does not rewrite
  boardRow,      // a row of the board being read (see LineOutcome::boardRejected)
  solution,      // the first line of one of this level's solutions
  continuation,  // more moves of the solution on the line before
  nextLevel,     // the first board row of the next level: not taken
};

// Who builds a board's grid from its rows: the parser, as soon as the rows
// are certain, or the reader's sink, which may draw the board straight from
// its rows and build the grid only when it needs one.
enum class GridBuild : uint8_t { byParser, bySink };

struct LineOutcome {
  LineRole role = LineRole::other;
  // The rows read since the board began are no board after all (too few,
  // no player): they are text, and BoardRows::rawLine still holds them.
  bool boardRejected = false;
};

class LevelParser {
 public:
  struct Settings {
    // Where values and solutions that stand before the board go (may be null).
    c_SokobanLevel* headerRecord = nullptr;
    c_SokobanLevel* collectionRecord = nullptr;  // takes a COLLECTION value before the board
    int32_t solutionMode = c_SokobanLevel::kReadSolutions;
    std::string* echoText = nullptr;  // board rows and known headers, for debugging
    bool stopAfterBoard = false;      // take no header or solution after the board
    GridBuild gridBuild = GridBuild::byParser;
  };

  LevelParser(c_SokobanLevel& level, const Settings& settings);

  // Begins a level: no board, no board rows, no solution line before.
  void startLevel();
  // Classifies line `lineNumber` and takes what it holds.
  LineOutcome take(std::string_view line, uint32_t lineNumber);
  // True once the board has ended and no floor row at its end waits to be
  // confirmed by a later line: its rows can no longer change.
  bool boardRowsCertain() const { return level_.boardLastLine != 0 && trailingFloorRows_ == 0; }
  // Fixes the board's rows (dropping floor rows at its end that nothing but
  // floor followed) and, with GridBuild::byParser, builds its grid. Once per
  // level; finish() calls it.
  void buildBoard(uint32_t linesRead);
  bool boardBuilt() const { return boardBuilt_; }
  // Ends the level after `linesRead` lines.
  void finish(uint32_t linesRead);

  const BoardRows& rows() const { return rows_; }

 private:
  bool boardStarted() const { return level_.boardFirstLine != 0; }
  bool boardInProgress() const { return level_.boardFirstLine != 0 && level_.boardLastLine == 0; }
  c_SokobanLevel* valueTarget() const { return boardStarted() ? &level_ : settings_.headerRecord; }

  struct RowScan {
    bool isRow = false;
    bool holdsPlayer = false;
    size_t length = 0;  // without the floor at its end; 0 for a floor row
    bool drawnAsIs = false;  // only spaces and standard letters: drawn as it stands
  };
  RowScan scanRow(std::string_view line);
  void addBoardRow(std::string_view line, const RowScan& scan);
  bool endBoard(uint32_t lineNumber);
  LineRole readHeaderLine(std::string_view line, uint32_t lineNumber);
  LineRole readSolutionHeader(uint32_t lineNumber);
  LineRole readSolutionLine(std::string_view line, uint32_t lineNumber);
  bool readsAsMoves(std::string_view text, bool continuesSolution);
  void echoHeader();

  c_SokobanLevel& level_;
  Settings settings_;
  bool readSolutions_;
  bool packedMoves_;  // counts and groups are move text (see packed_move_line.h)

  BoardRows rows_;
  bool boardBuilt_ = false;
  bool boardHoldsPlayer_ = false;
  uint32_t trailingFloorRows_ = 0;
  int64_t lastSolutionLine_;
  uint32_t openGroups_ = 0;  // groups the solution's lines so far left open
  std::string key_;
  std::string value_;
};

}  // namespace mirrorix::internal
