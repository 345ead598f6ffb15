// LevelParser. Lines are classified with a byte
// table; key, value and row buffers are reused from line to line and from
// level to level, so that a parsed line costs no allocation.
#include "level/level_parser.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "characters/move_letter_run.h"
#include "level/character_classes.h"
#include "level/packed_move_line.h"
#include "level/text_helpers.h"

namespace mirrorix::internal {

namespace {

constexpr int64_t kNoSolutionLine = -1000;  // no line number directly follows it

// A key that names a solution: "SOLUTION" alone or followed by a space or '('.
bool isSolutionKey(const std::string& key) {
  return key.compare(0, 8, "SOLUTION") == 0 &&
         (key.size() == 8 || key[8] == ' ' || key[8] == '(');
}

void setIfEmpty(std::string& field, const std::string& value) {
  if (field.empty()) field = value;
}

// `text` without spaces and tabs at either end.
std::string_view trimBlanks(std::string_view text) {
  size_t first = 0;
  while (first < text.size() && inClass(text[first], kBlankClass)) ++first;
  size_t last = text.size();
  while (last > first && inClass(text[last - 1], kBlankClass)) --last;
  return text.substr(first, last - first);
}

// Appends a continuation line; when room runs out the solution gets room
// for the new text plus twice its old length, so that a solution spread
// over many lines is not copied once per line.
void appendGrowing(std::string& solution, std::string_view text) {
  if (solution.capacity() - solution.size() < text.size()) {
    solution.reserve(text.size() + 2 * solution.size());
  }
  solution.append(text);
}

}  // namespace

LevelParser::LevelParser(c_SokobanLevel& level, const Settings& settings)
    : level_(level),
      settings_(settings),
      readSolutions_((settings.solutionMode & 0xFF) != 0),
      packedMoves_((settings.solutionMode & c_SokobanLevel::kPackedMoves) != 0),
      lastSolutionLine_(kNoSolutionLine) {}

void LevelParser::startLevel() {
  level_.boardFirstLine = 0;
  level_.boardLastLine = 0;
  rows_.clear();
  boardBuilt_ = false;
  trailingFloorRows_ = 0;
  lastSolutionLine_ = kNoSolutionLine;
}

LineOutcome LevelParser::take(std::string_view line, uint32_t lineNumber) {
  LineOutcome outcome;
  if (const RowScan scan = scanRow(line); scan.isRow) {
    if (level_.boardFirstLine == 0) level_.boardFirstLine = lineNumber;
    if (level_.boardLastLine != 0) {
      outcome.role = LineRole::nextLevel;
      return outcome;
    }
    addBoardRow(line, scan);
    outcome.role = LineRole::boardRow;
    return outcome;
  }
  outcome.boardRejected = endBoard(lineNumber);
  if (settings_.stopAfterBoard) return outcome;
  if (line.find(':') != std::string_view::npos) {
    outcome.role = readHeaderLine(line, lineNumber);
  } else if (readSolutions_) {
    outcome.role = readSolutionLine(line, lineNumber);
  }
  return outcome;
}

// A board row is a line whose first non-floor character is '#' or '*' and
// that holds board characters only, or, inside a board, a line of floor
// characters holding '-' or '_'. Every line with a non-floor character
// resets the count of trailing floor rows. One pass over the line also finds
// where its trailing floor starts and whether it holds the player.
LevelParser::RowScan LevelParser::scanRow(std::string_view line) {
  RowScan scan;
  const char* const begin = line.data();
  const char* const end = begin + line.size();
  const char* at = begin;
  uint8_t leading = 0;
  for (; at != end && isFloor(*at); ++at) leading |= classOf(*at);
  if (at != end) {
    trailingFloorRows_ = 0;
    if (*at != '#' && *at != '*') return scan;
    uint8_t all = kBoardClass;
    uint8_t any = 0;
    const auto takeFour = [&all, &any](const char* four) {
      const uint8_t c0 = classOf(four[0]), c1 = classOf(four[1]), c2 = classOf(four[2]), c3 = classOf(four[3]);
      all &= static_cast<uint8_t>(c0 & c1 & c2 & c3);
      any |= static_cast<uint8_t>(c0 | c1 | c2 | c3);
    };
    // Four bytes a step, the same AND and OR: rows are short, and the
    // loop's own cost would otherwise be most of the work. The last step
    // takes the last four bytes, some of them again, which AND and OR
    // allow: no byte-by-byte tail.
    if (end - at >= 4) {
      for (; end - at > 4; at += 4) takeFour(at);
      takeFour(end - 4);
    } else {
      for (; at != end; ++at) {
        all &= classOf(*at);
        any |= classOf(*at);
      }
    }
    scan.isRow = all != 0;
    scan.holdsPlayer = (any & kPlayerClass) != 0;
    scan.drawnAsIs = ((any | leading) & kRedrawnClass) == 0;
    const char* contentEnd = end;  // the row holds a solid character, so this stops
    while (isFloor(contentEnd[-1])) --contentEnd;
    scan.length = static_cast<size_t>(contentEnd - begin);
    return scan;
  }
  const bool marked = std::any_of(begin, end, [](char ch) { return inClass(ch, kFloorMarkClass); });
  if (boardInProgress() && marked) {
    ++trailingFloorRows_;
    scan.isRow = true;  // a floor row: no content
  }
  return scan;
}

void LevelParser::addBoardRow(std::string_view line, const RowScan& scan) {
  if (rows_.empty()) boardHoldsPlayer_ = false;
  boardHoldsPlayer_ = boardHoldsPlayer_ || scan.holdsPlayer;
  rows_.add(line, scan.length, scan.drawnAsIs);
  if (settings_.echoText != nullptr) {
    settings_.echoText->append(rows_.row(rows_.size() - 1));
    settings_.echoText->push_back('\n');
  }
}

// A line that is no board row ends a board in progress. Three rows or more
// make a board; one or two only when they hold the player. Returns true when
// the rows are no board.
bool LevelParser::endBoard(uint32_t lineNumber) {
  if (!boardInProgress()) return false;
  if (rows_.size() >= 3 || boardHoldsPlayer_) {
    level_.boardLastLine = lineNumber - 1;
    return false;
  }
  rows_.dropLast(rows_.size());  // their lines stay readable until the next row
  level_.boardFirstLine = 0;
  if (settings_.echoText != nullptr) settings_.echoText->push_back('\n');
  return true;
}

// A board still in progress at the end of the input is kept whatever its
// size. Floor rows at its end are dropped when no line with other
// characters followed them.
void LevelParser::buildBoard(uint32_t linesRead) {
  if (boardBuilt_ || level_.boardFirstLine == 0) return;
  boardBuilt_ = true;
  if (level_.boardLastLine == 0) level_.boardLastLine = linesRead;
  const size_t dropped = std::min<size_t>(trailingFloorRows_, rows_.size());
  level_.boardLastLine -= static_cast<uint32_t>(dropped);  // at most the rows, all on numbered lines
  rows_.dropLast(dropped);
  if (settings_.gridBuild == GridBuild::byParser) level_.setBoardFromRows(rows_);
}

void LevelParser::finish(uint32_t linesRead) {
  if (level_.boardFirstLine == 0) return;
  buildBoard(linesRead);
  if (settings_.echoText != nullptr) settings_.echoText->push_back('\n');
}

LineRole LevelParser::readHeaderLine(std::string_view line, uint32_t lineNumber) {
  const size_t colon = line.find(':');
  key_.assign(trimBlanks(line.substr(0, colon)));
  value_.assign(trimBlanks(line.substr(colon + 1)));
  toUpperAscii(key_);

  if (key_ == "MOUSE") {
    toUpperAscii(value_);
    if (value_ != "OFF" && value_ != "ON") return LineRole::other;
    // Unlike the other values, the mouse setting before the board is this record's.
    c_SokobanLevel* target = boardStarted() ? settings_.headerRecord : &level_;
    if (target != nullptr) {
      target->mouseFlag = value_ == "ON" ? MouseSetting::on : MouseSetting::off;
    }
    echoHeader();
  } else if (key_ == "AUTHOR" || key_ == "TITLE") {
    if (c_SokobanLevel* target = valueTarget(); target != nullptr) {
      setIfEmpty(key_ == "AUTHOR" ? target->author : target->title, value_);
    }
    echoHeader();
  } else if (key_ == "COLLECTION") {
    if (boardStarted()) {
      setIfEmpty(level_.collection, value_);
    } else if (settings_.collectionRecord != nullptr) {
      setIfEmpty(settings_.collectionRecord->title, value_);
    }
    echoHeader();
  } else if (key_ == "POSITIONS" && readSolutions_) {
    level_.onPositions(value_);
  } else if (isSolutionKey(key_)) {
    if (readSolutions_) return readSolutionHeader(lineNumber);
  } else {
    level_.onHeaderKey(key_, value_);
  }
  return LineRole::other;
}

LineRole LevelParser::readSolutionHeader(uint32_t lineNumber) {
  if (!readsAsMoves(value_, false)) return LineRole::other;
  lastSolutionLine_ = lineNumber;
  c_SokobanLevel* target = valueTarget();
  if (target == nullptr) return LineRole::other;
  target->solutions.push_back(value_);
  target->solutionLines.push_back(lineNumber);
  return target == &level_ ? LineRole::solution : LineRole::other;
}

// Move text alone: a new solution, or the continuation of the one whose
// text stood on the line before.
LineRole LevelParser::readSolutionLine(std::string_view line, uint32_t lineNumber) {
  const std::string_view moves = trimBlanks(line);
  c_SokobanLevel* target = valueTarget();
  const bool continues =
      target != nullptr && !target->solutions.empty() && lastSolutionLine_ == int64_t{lineNumber} - 1;
  if (!readsAsMoves(moves, continues) || target == nullptr) return LineRole::other;
  LineRole role = LineRole::solution;
  if (continues) {
    appendGrowing(target->solutions.back(), moves);
    role = LineRole::continuation;
  } else {
    target->solutions.emplace_back(moves);
    target->solutionLines.push_back(lineNumber);
  }
  lastSolutionLine_ = lineNumber;
  return target == &level_ ? role : LineRole::other;
}

// Whether `text` (trimmed) is move text of the active set: plain letters,
// or packed text as readsAsPackedMoves reads it, with the groups that the
// solution's earlier lines left open when it continues them.
bool LevelParser::readsAsMoves(std::string_view text, bool continuesSolution) {
  if (!packedMoves_) return !text.empty() && moveLetterRun(text.data(), text.size()) == text.size();
  uint32_t open = continuesSolution ? openGroups_ : 0;
  if (!readsAsPackedMoves(text, open)) return false;
  openGroups_ = open;
  return true;
}

void LevelParser::echoHeader() {
  if (settings_.echoText == nullptr) return;
  settings_.echoText->append(key_);
  settings_.echoText->push_back(':');
  settings_.echoText->append(value_);
  settings_.echoText->push_back('\n');
}

}  // namespace mirrorix::internal
