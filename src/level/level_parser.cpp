// c_SokobanLevel::parse: reads one level (board, header lines, solutions)
// from a text stream. Lines are classified with a byte table, and the
// buffers of one call are reused from line to line, so a call allocates per
// level and per board row, never per character.
#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "level/sokoban_level.h"
#include "level/text_helpers.h"
#include "level/tokenizer.h"
#include "stream/text_stream.h"

namespace {

constexpr std::string_view kFloorSet = "-= _^";
constexpr std::string_view kBoardAlphabet = "-= _^wW#Ho.b$B*MP+xmp@a";
constexpr std::string_view kFloorRowMarks = "-_";
constexpr std::string_view kPlainMoves = "lurdLURD";
constexpr std::string_view kPackedMoves = "lurdLURD0123456789()";

constexpr uint32_t kTabWidth = 8;
constexpr size_t kReservedRows = 100;
constexpr int64_t kNoSolutionLine = -1000;  // no line number directly follows it

// Character classes, one bit each, looked up per byte.
enum : uint8_t {
  kFloorClass = 0x01,
  kBoardClass = 0x02,
  kFloorMarkClass = 0x04,
  kPlainMoveClass = 0x08,
  kPackedMoveClass = 0x10,
};

constexpr std::array<uint8_t, 256> makeClassTable() {
  std::array<uint8_t, 256> table{};
  const auto mark = [&table](std::string_view set, uint8_t bit) {
    for (const char ch : set) table[static_cast<unsigned char>(ch)] |= bit;
  };
  mark(kFloorSet, kFloorClass);
  mark(kBoardAlphabet, kBoardClass);
  mark(kFloorRowMarks, kFloorMarkClass);
  mark(kPlainMoves, kPlainMoveClass);
  mark(kPackedMoves, kPackedMoveClass);
  return table;
}

constexpr std::array<uint8_t, 256> kClassTable = makeClassTable();

bool inClass(char ch, uint8_t classBit) {
  return (kClassTable[static_cast<unsigned char>(ch)] & classBit) != 0;
}

bool allInClass(std::string_view text, uint8_t classBit) {
  return std::all_of(text.begin(), text.end(), [classBit](char ch) { return inClass(ch, classBit); });
}

bool holdsPlayer(const std::string& row) { return row.find_first_of("@+") != std::string::npos; }

// A key that names a solution: "SOLUTION" alone or followed by a space or '('.
bool isSolutionKey(const std::string& key) {
  return key.compare(0, 8, "SOLUTION") == 0 &&
         (key.size() == 8 || key[8] == ' ' || key[8] == '(');
}

void setIfEmpty(std::string& field, const std::string& value) {
  if (field.empty()) field = value;
}

// Appends a continuation line; when room runs out the solution gets room
// for the new text plus twice its old length, so that a solution spread
// over many lines is not copied once per line.
void appendGrowing(std::string& solution, const std::string& text) {
  if (solution.capacity() - solution.size() < text.size()) {
    solution.reserve(text.size() + 2 * solution.size());
  }
  solution.append(text);
}

enum class LineKind { boardRow, other };

class LevelParser {
 public:
  LevelParser(c_SokobanLevel& level, c_SokobanLevel* headerRecord,
              c_SokobanLevel* collectionRecord, int32_t solutionMode, std::string* echoText)
      : level_(level),
        headerRecord_(headerRecord),
        collectionRecord_(collectionRecord),
        readSolutions_((solutionMode & 0xFF) != 0),
        moveClass_((solutionMode & c_SokobanLevel::kPackedMoves) != 0 ? kPackedMoveClass
                                                                       : kPlainMoveClass),
        echo_(echoText) {}

  uint32_t run(c_TextStream& stream, std::string& heldLine, uint32_t linesRead,
               bool stopAfterBoard);

 private:
  bool boardStarted() const { return level_.boardFirstLine != 0; }
  bool boardInProgress() const { return level_.boardFirstLine != 0 && level_.boardLastLine == 0; }
  // Where values after the board go: this record, else the header record.
  c_SokobanLevel* valueTarget() const { return boardStarted() ? &level_ : headerRecord_; }

  LineKind classify(const std::string& line);
  void addBoardRow(std::string& line);
  void endBoard(uint32_t lineNumber);
  void readHeaderLine(const std::string& line, uint32_t lineNumber);
  void readPositions();
  void readSolutionHeader(uint32_t lineNumber);
  void readSolutionLine(std::string& line, uint32_t lineNumber);
  void finish(uint32_t lineNumber);
  void echoHeader();

  c_SokobanLevel& level_;
  c_SokobanLevel* headerRecord_;
  c_SokobanLevel* collectionRecord_;
  bool readSolutions_;
  uint8_t moveClass_;
  std::string* echo_;

  std::vector<std::string> rows_;
  uint32_t trailingFloorRows_ = 0;
  int64_t lastSolutionLine_ = kNoSolutionLine;
  std::string key_;
  std::string value_;
};

uint32_t LevelParser::run(c_TextStream& stream, std::string& heldLine, uint32_t linesRead,
                          bool stopAfterBoard) {
  rows_.reserve(kReservedRows);
  level_.boardFirstLine = 0;
  level_.boardLastLine = 0;
  bool takeHeld = linesRead != 0 && !heldLine.empty();
  std::string line;
  for (;;) {
    if (takeHeld) {
      // The held line was counted by the call that read it.
      line.swap(heldLine);
      heldLine.clear();
      takeHeld = false;
    } else {
      if (stream.isEof() || !stream.readLine(line, kTabWidth)) break;
      ++linesRead;
    }
    const uint32_t lineNumber = linesRead;
    if (classify(line) == LineKind::boardRow) {
      if (level_.boardFirstLine == 0) level_.boardFirstLine = lineNumber;
      if (level_.boardLastLine != 0) {  // the next level's first row
        heldLine = line;
        break;
      }
      addBoardRow(line);
      continue;
    }
    endBoard(lineNumber);
    if (stopAfterBoard) break;
    if (line.find(':') != std::string::npos) {
      readHeaderLine(line, lineNumber);
    } else if (readSolutions_) {
      readSolutionLine(line, lineNumber);
    }
  }
  finish(linesRead);
  return linesRead;
}

// A board row is a line whose first non-floor character is '#' or '*' and
// that holds board characters only, or, inside a board, a line of floor
// characters holding '-' or '_'. Every line with a non-floor character
// resets the count of trailing floor rows.
LineKind LevelParser::classify(const std::string& line) {
  const auto firstSolid = std::find_if(line.begin(), line.end(),
                                       [](char ch) { return !inClass(ch, kFloorClass); });
  if (firstSolid != line.end()) {
    trailingFloorRows_ = 0;
    const bool boardLine = (*firstSolid == '#' || *firstSolid == '*') && allInClass(line, kBoardClass);
    return boardLine ? LineKind::boardRow : LineKind::other;
  }
  const bool marked = std::any_of(line.begin(), line.end(),
                                  [](char ch) { return inClass(ch, kFloorMarkClass); });
  if (boardInProgress() && marked) {
    ++trailingFloorRows_;
    return LineKind::boardRow;
  }
  return LineKind::other;
}

void LevelParser::addBoardRow(std::string& line) {
  trimRight(line, kFloorSet);
  if (line.empty()) line.push_back('-');  // a floor row
  if (echo_ != nullptr) {
    echo_->append(line);
    echo_->push_back('\n');
  }
  rows_.push_back(std::move(line));
  line.clear();
}

// A line that is no board row ends a board in progress. Three rows or more
// make a board; one or two only when they hold the player.
void LevelParser::endBoard(uint32_t lineNumber) {
  if (!boardInProgress()) return;
  if (rows_.size() >= 3 || std::any_of(rows_.begin(), rows_.end(), holdsPlayer)) {
    level_.boardLastLine = lineNumber - 1;
    return;
  }
  rows_.clear();
  level_.boardFirstLine = 0;
  if (echo_ != nullptr) echo_->push_back('\n');
}

void LevelParser::readHeaderLine(const std::string& line, uint32_t lineNumber) {
  const size_t colon = line.find(':');
  key_.assign(line, 0, colon);
  value_.assign(line, colon + 1);
  toUpperAscii(key_);
  trimRight(key_, kBlanks);
  trimLeft(key_);
  trimRight(value_, kBlanks);
  trimLeft(value_);

  if (key_ == "MOUSE") {
    toUpperAscii(value_);
    if (value_ != "OFF" && value_ != "ON") return;
    // Unlike the other values, the mouse setting before the board is this record's.
    c_SokobanLevel* target = boardStarted() ? headerRecord_ : &level_;
    if (target != nullptr) {
      target->mouseFlag = value_ == "ON" ? c_SokobanLevel::kMouseOn : c_SokobanLevel::kMouseOff;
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
    } else if (collectionRecord_ != nullptr) {
      setIfEmpty(collectionRecord_->title, value_);
    }
    echoHeader();
  } else if (key_ == "POSITIONS" && readSolutions_) {
    readPositions();
  } else if (isSolutionKey(key_)) {
    if (readSolutions_) readSolutionHeader(lineNumber);
  } else {
    level_.onHeaderKey(key_, value_);
  }
}

// Numbers separated by single commas; the first other token ends the list.
void LevelParser::readPositions() {
  c_Tokenizer tokens(value_.c_str(), false);
  tokens.getToken();
  while (tokens.kind == c_Tokenizer::kNumber) {
    level_.positions.push_back(static_cast<int32_t>(tokens.numberValue));  // low 32 bits
    if (tokens.getToken() == c_Tokenizer::kComma) tokens.getToken();
  }
}

void LevelParser::readSolutionHeader(uint32_t lineNumber) {
  if (value_.empty() || !allInClass(value_, moveClass_)) return;
  lastSolutionLine_ = lineNumber;
  if (c_SokobanLevel* target = valueTarget(); target != nullptr) {
    target->solutions.push_back(value_);
    target->solutionLines.push_back(lineNumber);
  }
}

// Move text alone: a new solution, or the continuation of the one whose
// text stood on the line before.
void LevelParser::readSolutionLine(std::string& line, uint32_t lineNumber) {
  trimLeft(line);
  trimRight(line, kBlanks);
  if (line.empty() || !allInClass(line, moveClass_)) return;
  c_SokobanLevel* target = valueTarget();
  if (target == nullptr) return;
  if (!target->solutions.empty() && lastSolutionLine_ == int64_t{lineNumber} - 1) {
    appendGrowing(target->solutions.back(), line);
  } else {
    target->solutions.push_back(line);
    target->solutionLines.push_back(lineNumber);
  }
  lastSolutionLine_ = lineNumber;
}

// A board still in progress at the end of the input is kept whatever its
// size. Floor rows at its end are dropped when no line with other
// characters followed them.
void LevelParser::finish(uint32_t lineNumber) {
  if (level_.boardFirstLine == 0) return;
  if (level_.boardLastLine == 0) level_.boardLastLine = lineNumber;
  const uint32_t dropped = std::min<uint32_t>(trailingFloorRows_, static_cast<uint32_t>(rows_.size()));
  level_.boardLastLine -= dropped;
  rows_.resize(rows_.size() - dropped);
  level_.setBoard(rows_);
  if (echo_ != nullptr) echo_->push_back('\n');
}

void LevelParser::echoHeader() {
  if (echo_ == nullptr) return;
  echo_->append(key_);
  echo_->push_back(':');
  echo_->append(value_);
  echo_->push_back('\n');
}

}  // namespace

uint32_t c_SokobanLevel::parse(c_TextStream& stream, std::string& heldLine, uint32_t linesRead,
                               c_SokobanLevel* headerRecord, c_SokobanLevel* collectionRecord,
                               int32_t solutionMode, std::string* echoText, bool stopAfterBoard) {
  LevelParser parser(*this, headerRecord, collectionRecord, solutionMode, echoText);
  return parser.run(stream, heldLine, linesRead, stopAfterBoard);
}
