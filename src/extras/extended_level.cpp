#include "extras/extended_level.h"

#include <string_view>

#include "extras/stream_lines.h"
#include "extras/tokenizer.h"
#include "level/level_reader.h"

namespace mirrorix::internal {

// One level of the walk that LevelReader makes over a whole file, read
// with the stream's own readLine so that the stream stands just behind the
// level's last line afterwards.
uint32_t ExtendedLevel::parse(c_TextStream& stream, std::string& heldLine, uint32_t linesRead,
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

void ExtendedLevel::onPositions(const std::string& value) {
  c_Tokenizer tokens(value.c_str(), TokenizerText::borrowed);
  tokens.getToken();
  while (tokens.kind == TokenKind::number) {
    positions.push_back(static_cast<int32_t>(tokens.numberValue));  // low 32 bits
    if (tokens.getToken() == TokenKind::comma) tokens.getToken();
  }
}

}  // namespace mirrorix::internal
