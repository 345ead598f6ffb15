// One level of a level file: where its board stands in the file, the board
// as a grid, its header values and its solutions with the line each begins
// on. LevelReader fills a record level by level (through LevelParser).
// c_SokobanLevel is abstract: the square-grid level (geometry) supplies
// setBoard and transformSolution. The members of the level format that the
// tool does not use are in extras, which the tool does not link:
// ExtendedLevel (extras/extended_level.h) adds `parse` (the same walk over a
// text stream, one level per call), the solution store and the reading of
// `positions`; writeBoard (extras/board_writer.h) draws a record's board with
// frames and numbers.
//
// Where the members are defined: sokoban_level.cpp, and for the square grid
// geometry/board_setup.cpp and geometry/solution_transform.cpp.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "level/board_grid.h"
#include "level/board_rows.h"
#include "stream/object.h"

namespace mirrorix::internal {

// The MOUSE header value; the numbers are those of the original design.
enum class MouseSetting : uint8_t { off = 0, on = 1, unset = 255 };

// What a level record holds: copied as a whole by copyFrom and emptied by
// reset.
struct LevelFields {
  uint32_t boardFirstLine = 0;  // 0: no board
  uint32_t boardLastLine = 0;
  MouseSetting mouseFlag = MouseSetting::unset;
  std::string author;
  std::string title;
  std::string collection;
  BoardGrid board;  // `board.width`/`board.height` count the margin
  std::vector<std::string> solutions;
  std::vector<uint32_t> solutionLines;  // line on which solutions[i] begins
  std::vector<int32_t> positions;       // the numbers of a POSITIONS line (see onPositions)

  // Empties every field, keeping the room of the buffers.
  void clearKeepingRoom();
};

class c_SokobanLevel : public c_Object, public LevelFields {
 public:
  // Solution mode bits of the level parser (LevelParser::Settings).
  static constexpr int32_t kReadSolutions = 0x01;  // any of the low 8 bits
  static constexpr int32_t kPackedMoves = 0x80;    // accept digits and brackets as move text
  // How the rewrite and the level range read: solutions plain or packed.
  static constexpr int32_t kReadPackedSolutions = kReadSolutions | kPackedMoves;

  // Receives a header line whose key the parser does not know (key
  // upper-cased and trimmed, value trimmed). Does nothing here; a derived
  // level may keep such values (the level tests do).
  virtual void onHeaderKey(const std::string& key, const std::string& value);
  // Receives the value of a POSITIONS line (trimmed) while solutions are
  // read. Does nothing here, so the tool's records leave `positions` empty;
  // ExtendedLevel (extras) reads its numbers into `positions`.
  virtual void onPositions(const std::string& value);

  // Turns the parsed board rows into `board`. The parser itself hands its
  // rows to setBoardFromRows; this form serves callers with rows of their own.
  virtual void setBoard(const std::vector<std::string>& rows) = 0;
  // The same for rows as the parser keeps them; by default through a copy
  // of the rows for setBoard.
  virtual void setBoardFromRows(const BoardRows& rows);

  // Empties the record for the next level, keeping the room of its buffers.
  void reset() { clearKeepingRoom(); }
  // Takes the board, header values, solutions and positions of `other`, for
  // callers that keep levels a reader hands out.
  void copyFrom(const c_SokobanLevel& other) { static_cast<LevelFields&>(*this) = other; }

  // Rewrites `solution` in place so that it solves the board transformed by
  // `transformation` (0 to 7).
  virtual void transformSolution(std::string& solution, int transformation) const = 0;
};

}  // namespace mirrorix::internal
