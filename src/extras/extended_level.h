// A level record with the members of the level format that the tool does not
// use: `parse`, which reads one level per call from a random-access text
// stream; the solution store `fileInfo` (file_info.h); and the numbers of a
// POSITIONS line, which it reads into `positions` with the header tokenizer
// (tokenizer.h). Kept for callers of the library; the tool, the page and the
// public interface walk files with LevelReader into plain records
// (c_SqrSokobanLevel), which have no store and leave `positions` empty.
#pragma once

#include <cstdint>
#include <string>

#include "extras/file_info.h"
#include "level/sokoban_level.h"

namespace mirrorix::internal {

class c_TextStream;

class ExtendedLevel : public c_SokobanLevel {
 public:
  // Reads one level from `stream` into this record, emptied first: the
  // board, the header lines around it and its solutions. `heldLine` carries
  // the next level's first board row from one call to the next, and is
  // examined first when `linesRead` (the count of lines read so far) is not
  // 0, even at the end of the input; the result is the new count. Values
  // that stand before the board go to `headerRecord` (the collection name to
  // `collectionRecord`); either may be null. `echoText`, when given, gets
  // the rows and known header lines as read; `stopAfterBoard` ends the call
  // at the first line that is no board row.
  uint32_t parse(c_TextStream& stream, std::string& heldLine, uint32_t linesRead,
                 c_SokobanLevel* headerRecord, c_SokobanLevel* collectionRecord, int32_t solutionMode,
                 std::string* echoText, bool stopAfterBoard);

  // Appends the numbers of `value` to `positions`: numbers separated by
  // single commas, each kept to its low 32 bits; the first other token ends
  // the list.
  void onPositions(const std::string& value) override;

  // Released with the record, through any base pointer (c_Object).
  c_FileInfo fileInfo;
};

}  // namespace mirrorix::internal
