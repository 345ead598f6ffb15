#include "level/sokoban_level.h"

#include "level/level_reader.h"
#include "level/line_source.h"

void LevelFields::clearKeepingRoom() {
  boardFirstLine = 0;
  boardLastLine = 0;
  mouseFlag = MouseSetting::unset;
  author.clear();
  title.clear();
  collection.clear();
  board.width = 0;
  board.height = 0;
  board.cells.clear();
  solutions.clear();
  solutionLines.clear();
  positions.clear();
}

void c_SokobanLevel::onHeaderKey(const std::string& /*key*/, const std::string& /*value*/) {}

void c_SokobanLevel::onPositions(const std::string& /*value*/) {}

void c_SokobanLevel::setBoardFromRows(const BoardRows& rows) {
  std::vector<std::string> copies;
  copies.reserve(rows.size());
  for (size_t i = 0; i < rows.size(); ++i) copies.emplace_back(rows.row(i));
  setBoard(copies);
}

// One level of the walk that LevelReader makes over a whole file, read
// with the stream's own readLine so that the stream stands just behind the
// level's last line afterwards.
uint32_t c_SokobanLevel::parse(c_TextStream& stream, std::string& heldLine, uint32_t linesRead,
                               c_SokobanLevel* headerRecord, c_SokobanLevel* collectionRecord,
                               int32_t solutionMode, std::string* echoText, bool stopAfterBoard) {
  StreamLines lines(stream);
  LevelReader reader(lines, *this,
                     {.headerRecord = headerRecord,
                      .collectionRecord = collectionRecord,
                      .solutionMode = solutionMode,
                      .echoText = echoText,
                      .stopAfterBoard = stopAfterBoard},
                     LastHeldRow::startsLevel);
  const bool takesHeldLine = linesRead != 0 && !heldLine.empty();
  reader.resume(heldLine, linesRead);
  reader.readLevel();
  const std::string_view nextLevel = reader.heldLine();
  if (takesHeldLine || !nextLevel.empty()) heldLine.assign(nextLevel);
  return reader.linesRead();
}
