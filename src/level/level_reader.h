// Walks the levels of a level file front to back, in one pass: the one
// loop over levels in the code base. The rewrite pass hands it a LevelSink
// and gets each line as soon as its fate is decided (copied text, a board,
// a solution), so only lines whose fate is still open are held (the rows of
// a board being read, a solution and its continuation lines, and the lines
// after a board that ends in floor rows, until a line confirms them);
// tests, benchmarks, the page, the level range of the public interface and
// ExtendedLevel::parse (extras) ask for whole levels with readLevel().
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "level/level_parser.h"
#include "level/line_source.h"
#include "level/sokoban_level.h"

namespace mirrorix::internal {

// Receives a file's lines in file order.
class LevelSink {
 public:
  virtual ~LevelSink() = default;
  // A line that is neither board nor solution of a level, to be copied.
  virtual void copyLine(std::string_view line) = 0;
  // The level's board is complete; it stands here, in place of its rows.
  // `rows` are its rows as the parser fixed them; the record's grid is
  // built from them unless the reader was set up with GridBuild::bySink,
  // in which case it is empty and the sink builds it when it needs it
  // (level.setBoardFromRows(rows)).
  virtual void board(c_SokobanLevel& level, const BoardRows& rows) = 0;
  // One of the level's solutions is complete: `firstLine` is the line it
  // began on, `moves` all its moves (the sink may change them in place).
  virtual void solution(c_SokobanLevel& level, std::string_view firstLine, std::string& moves) = 0;
};

// What becomes of the first board row of a next level when the input ends
// right after it: the tool copies it as text (it belongs to no level),
// ExtendedLevel::parse (extras) reads it as a level of one row.
enum class LastHeldRow : uint8_t { isText, startsLevel };

class LevelReader {
 public:
  struct Settings {
    int32_t solutionMode = c_SokobanLevel::kReadPackedSolutions;
    GridBuild gridBuild = GridBuild::byParser;
  };

  // Reads `input` forward into `level`, one level after the other; what
  // stands before a level's board goes to `fileRecord`.
  LevelReader(c_Stream& input, c_SokobanLevel& level, c_SokobanLevel& fileRecord,
              const Settings& settings);
  LevelReader(c_Stream& input, c_SokobanLevel& level, c_SokobanLevel& fileRecord)
      : LevelReader(input, level, fileRecord, Settings{}) {}
  // The same over a text in memory, read in place; `text` must outlive the reader.
  LevelReader(std::string_view text, c_SokobanLevel& level, c_SokobanLevel& fileRecord, const Settings& settings);
  // Reads `lines` into `level` as `parsing` says; for ExtendedLevel::parse.
  LevelReader(LineSource& lines, c_SokobanLevel& level, const LevelParser::Settings& parsing,
              LastHeldRow lastHeldRow);

  // The reader points into itself (its line source, its parser's record):
  // it stays where it was made.
  LevelReader(const LevelReader&) = delete;
  LevelReader& operator=(const LevelReader&) = delete;

  // Takes a UTF-8 byte-order mark that opens the input (kByteOrderMark) off
  // the first line; true when there was one. For readers made on a stream,
  // before the first level is read.
  bool takeByteOrderMark() { return ownLines_ && ownLines_->takeByteOrderMark(); }

  // Picks up a walk that another reader began: `linesRead` lines are read,
  // and `heldLine`, when not empty, is the last of them, not yet taken.
  void resume(std::string_view heldLine, uint32_t linesRead);

  // Reads the next level into the record, emptied first; false when no input
  // is left. A level without a board is still a level.
  bool readLevel();
  // The same, handing the level's lines to `sink` as readAll does: the lines
  // before its board that the previous level left, its board and solutions.
  bool readLevel(LevelSink& sink) { return runLevel(&sink); }
  // Reads every level and hands each line to `sink`. Solutions are dropped
  // from the records once `sink` has them, so memory holds what is open.
  void readAll(LevelSink& sink);

  // True once a read failed: the input ended early.
  bool readFailed() const { return lines_.failed(); }
  uint32_t linesRead() const { return linesRead_; }
  // The first row of the next level, read but not yet taken; empty if none.
  std::string_view heldLine() const { return hasHeld_ ? std::string_view(heldLine_) : std::string_view(); }

 private:
  bool runLevel(LevelSink* sink);
  bool nextLine(std::string_view& line, uint32_t& number);
  void follow(LevelSink& sink, const LineOutcome& outcome, std::string_view line);
  void writeBoardOnce(LevelSink& sink);
  void completeSolution(LevelSink& sink);
  void copyRejectedRows(LevelSink& sink);

  std::optional<ForwardLines> ownLines_;  // the source of the stream and text constructors
  LineSource& lines_;
  c_SokobanLevel& level_;
  c_SokobanLevel* fileRecord_;  // where values before a board go; may be null
  LevelParser parser_;
  bool stopAfterBoard_ = false;
  LastHeldRow lastHeldRow_ = LastHeldRow::isText;
  uint32_t linesRead_ = 0;

  std::string heldLine_;  // the next level's first board row
  bool hasHeld_ = false;

  bool boardWritten_ = false;
  // Lines after the board's rows while floor rows at its end wait for a
  // line that confirms them; written after the board. They hold floor
  // characters only, so runs of equal lines (empty ones above all) are kept
  // once with a count.
  struct WaitingLine {
    size_t end;  // in waitingText_
    size_t repeats;
  };
  std::string waitingText_;
  std::vector<WaitingLine> waitingLines_;
  void wait(std::string_view line);
  void copyWaitingLines(LevelSink& sink);
  // The solution being read: its index in the record and its first line.
  size_t solutionIndex_ = 0;
  bool solutionOpen_ = false;
  std::string solutionLine_;
};

}  // namespace mirrorix::internal
