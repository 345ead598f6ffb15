// One level of a level file: where its board stands in the file, the board
// as a grid, its header values and its solutions with the line each begins
// on. LevelParser fills a record line by line (through LevelReader or
// `parse`). c_SokobanLevel is abstract: the square-grid level supplies
// setBoard and transformSolution.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "level/board_grid.h"
#include "level/board_rows.h"
#include "level/file_info.h"
#include "stream/object.h"

class c_Stream;
class c_TextStream;

class c_SokobanLevel : public c_Object {
 public:
  // Mouse settings of `mouseFlag`.
  static constexpr uint8_t kMouseUnset = 255;
  static constexpr uint8_t kMouseOff = 0;
  static constexpr uint8_t kMouseOn = 1;

  // Solution mode bits of `parse`.
  static constexpr int32_t kReadSolutions = 0x01;  // any of the low 8 bits
  static constexpr int32_t kPackedMoves = 0x80;    // accept digits and brackets as move text

  c_SokobanLevel();
  ~c_SokobanLevel() override;

  // Receives a header line whose key `parse` does not know (key upper-cased
  // and trimmed, value trimmed). Does nothing here; derived levels may use it.
  virtual void onHeaderKey(const std::string& key, const std::string& value);

  // Kept for callers of the library and its tests; the tool walks a file's
  // levels with LevelReader, which runs the same LevelParser.
  // Reads one level from `stream`: the board, the header lines around it and
  // its solutions. `heldLine` carries the next level's first board row from
  // one call to the next; `linesRead` is the count of lines read so far and
  // the result is the new count. Values that stand before the board go to
  // `headerRecord` (the collection name to `collectionRecord`).
  virtual uint32_t parse(c_TextStream& stream, std::string& heldLine, uint32_t linesRead,
                         c_SokobanLevel* headerRecord, c_SokobanLevel* collectionRecord,
                         int32_t solutionMode, std::string* echoText, bool stopAfterBoard);

  // Turns the parsed board rows into `board`. The parser itself hands its
  // rows to setBoardFromRows; this form serves callers with rows of their own.
  virtual void setBoard(const std::vector<std::string>& rows) = 0;
  // The same for rows as the parser keeps them; by default through a copy
  // of the rows for setBoard.
  virtual void setBoardFromRows(const BoardRows& rows);

  // Empties the record for the next level, keeping the room of its buffers.
  void reset();
  // Takes the board, header values, solutions and positions of `other` (the
  // file info stays), for callers that keep levels a reader hands out.
  void copyFrom(const c_SokobanLevel& other);

  // Draws `grid` on `stream`; `options` 0 is the tool's own plain form.
  virtual void writeBoard(c_Stream& stream, const BoardGrid& grid, uint32_t options,
                          int32_t levelNumber, char spaceChar) const;

  // Rewrites `solution` in place so that it solves the board transformed by
  // `transformation` (0 to 7).
  virtual void transformSolution(std::string& solution, int transformation) const = 0;

  uint32_t boardFirstLine = 0;  // 0: no board
  uint32_t boardLastLine = 0;
  uint8_t mouseFlag = kMouseUnset;
  std::string author;
  std::string title;
  std::string collection;
  c_FileInfo fileInfo;
  BoardGrid board;  // `board.width`/`board.height` count the margin
  std::vector<std::string> solutions;
  std::vector<uint32_t> solutionLines;  // line on which solutions[i] begins
  std::vector<int32_t> positions;
};
