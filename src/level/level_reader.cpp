#include "level/level_reader.h"

namespace mirrorix::internal {

namespace {

// Keeps only the last solution of `record` (the one a continuation line may
// still extend); the others have been written or are never written.
void dropOlderSolutions(c_SokobanLevel& record) {
  const size_t count = record.solutions.size();
  if (count <= 1) return;
  record.solutions.erase(record.solutions.begin(), record.solutions.end() - 1);
  record.solutionLines.erase(record.solutionLines.begin(), record.solutionLines.end() - 1);
}

// Values before a board, and the collection name, go to the file record.
LevelParser::Settings parserSettings(c_SokobanLevel& fileRecord, const LevelReader::Settings& settings) {
  return {.headerRecord = &fileRecord,
          .collectionRecord = &fileRecord,
          .solutionMode = settings.solutionMode,
          .gridBuild = settings.gridBuild};
}

}  // namespace

LevelReader::LevelReader(c_Stream& input, c_SokobanLevel& level, c_SokobanLevel& fileRecord,
                         const Settings& settings)
    : ownLines_(std::in_place, input),
      lines_(*ownLines_),
      level_(level),
      fileRecord_(&fileRecord),
      parser_(level, parserSettings(fileRecord, settings)) {}

LevelReader::LevelReader(std::string_view text, c_SokobanLevel& level, c_SokobanLevel& fileRecord,
                         const Settings& settings)
    : ownLines_(std::in_place, text),
      lines_(*ownLines_),
      level_(level),
      fileRecord_(&fileRecord),
      parser_(level, parserSettings(fileRecord, settings)) {}

LevelReader::LevelReader(LineSource& lines, c_SokobanLevel& level, const LevelParser::Settings& parsing,
                         LastHeldRow lastHeldRow)
    : lines_(lines),
      level_(level),
      fileRecord_(parsing.headerRecord),
      parser_(level, parsing),
      stopAfterBoard_(parsing.stopAfterBoard),
      lastHeldRow_(lastHeldRow) {}

void LevelReader::resume(std::string_view heldLine, uint32_t linesRead) {
  linesRead_ = linesRead;
  hasHeld_ = linesRead != 0 && !heldLine.empty();
  heldLine_.assign(heldLine);
}

bool LevelReader::readLevel() { return runLevel(nullptr); }

void LevelReader::readAll(LevelSink& sink) {
  while (runLevel(&sink)) {
  }
}

bool LevelReader::nextLine(std::string_view& line, uint32_t& number) {
  if (hasHeld_) {
    hasHeld_ = false;
    line = heldLine_;
    number = linesRead_;  // the held line is the last one read
    return true;
  }
  if (!lines_.next(line)) return false;
  number = ++linesRead_;
  return true;
}

// One level: from the held line (or the start of the input) to the next
// level's first board row (or the end of the input).
bool LevelReader::runLevel(LevelSink* sink) {
  if (lines_.atEnd() && !(hasHeld_ && lastHeldRow_ == LastHeldRow::startsLevel)) {
    // A board row alone at the end belongs to no level: it is text.
    if (hasHeld_ && sink != nullptr) sink->copyLine(heldLine_);
    hasHeld_ = false;
    return false;
  }
  level_.reset();
  parser_.startLevel();
  boardWritten_ = false;
  solutionOpen_ = false;
  std::string_view line;
  uint32_t number = 0;
  while (nextLine(line, number)) {
    const LineOutcome outcome = parser_.take(line, number);
    if (outcome.role == LineRole::nextLevel) {
      heldLine_.assign(line);
      hasHeld_ = true;
      break;
    }
    if (sink != nullptr) follow(*sink, outcome, line);
    if (stopAfterBoard_ && outcome.role != LineRole::boardRow) break;
  }
  parser_.finish(linesRead_);
  if (sink != nullptr) {
    completeSolution(*sink);
    writeBoardOnce(*sink);
  }
  return true;
}

// Writes out what `line` decides, then `line` itself unless it must wait.
void LevelReader::follow(LevelSink& sink, const LineOutcome& outcome, std::string_view line) {
  if (outcome.boardRejected) copyRejectedRows(sink);
  if (!boardWritten_ && parser_.boardRowsCertain()) {
    parser_.buildBoard(linesRead_);
    writeBoardOnce(sink);
  }
  switch (outcome.role) {
    case LineRole::boardRow:      // held by the parser until the board ends
    case LineRole::continuation:  // its moves joined the solution above
    case LineRole::nextLevel:
      return;
    case LineRole::solution:
      completeSolution(sink);
      solutionIndex_ = level_.solutions.size() - 1;
      solutionOpen_ = true;
      solutionLine_.assign(line);
      return;
    case LineRole::other:
      completeSolution(sink);
      if (level_.boardLastLine != 0 && !boardWritten_) {
        wait(line);
      } else {
        sink.copyLine(line);
      }
      if (fileRecord_ != nullptr) dropOlderSolutions(*fileRecord_);
      return;
  }
}

// Writes the board once its rows are certain, then the rows that turned out
// not to belong to it and the lines that waited for it.
void LevelReader::writeBoardOnce(LevelSink& sink) {
  if (boardWritten_ || !parser_.boardBuilt()) return;
  boardWritten_ = true;
  const BoardRows& rows = parser_.rows();
  sink.board(level_, rows);
  for (size_t i = rows.size(); i < rows.rawCount(); ++i) sink.copyLine(rows.rawLine(i));
  copyWaitingLines(sink);
}

void LevelReader::completeSolution(LevelSink& sink) {
  if (!solutionOpen_) return;
  solutionOpen_ = false;
  sink.solution(level_, solutionLine_, level_.solutions[solutionIndex_]);
  // Written: only a newer solution, begun on the line just taken, stays.
  level_.solutions.erase(level_.solutions.begin(),
                         level_.solutions.begin() + static_cast<std::ptrdiff_t>(solutionIndex_ + 1));
  level_.solutionLines.erase(level_.solutionLines.begin(),
                             level_.solutionLines.begin() + static_cast<std::ptrdiff_t>(solutionIndex_ + 1));
}

void LevelReader::copyRejectedRows(LevelSink& sink) {
  const BoardRows& rows = parser_.rows();
  for (size_t i = 0; i < rows.rawCount(); ++i) sink.copyLine(rows.rawLine(i));
}

void LevelReader::wait(std::string_view line) {
  if (!waitingLines_.empty()) {
    WaitingLine& last = waitingLines_.back();
    const size_t start = waitingLines_.size() == 1 ? 0 : waitingLines_[waitingLines_.size() - 2].end;
    if (std::string_view(waitingText_).substr(start, last.end - start) == line) {
      ++last.repeats;
      return;
    }
  }
  waitingText_.append(line);
  waitingLines_.push_back({waitingText_.size(), 1});
}

void LevelReader::copyWaitingLines(LevelSink& sink) {
  size_t start = 0;
  for (const WaitingLine& waiting : waitingLines_) {
    const std::string_view line = std::string_view(waitingText_).substr(start, waiting.end - start);
    for (size_t i = 0; i < waiting.repeats; ++i) sink.copyLine(line);
    start = waiting.end;
  }
  waitingText_.clear();
  waitingLines_.clear();
}

}  // namespace mirrorix::internal
