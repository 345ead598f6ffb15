#include "app/rewrite_file.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/level_writer.h"
#include "app/recording_stream.h"
#include "app/solution_writer.h"
#include "geometry/sqr_sokoban_level.h"
#include "level/text_helpers.h"
#include "stream/text_stream.h"

namespace {

constexpr int32_t kPlainSolutionMode = c_SokobanLevel::kReadSolutions;
constexpr int kAllTransformations = 8;

using LevelPtr = std::unique_ptr<c_SqrSokobanLevel>;

bool isPlainMove(char c) {
  switch (c) {
    case 'l': case 'u': case 'r': case 'd': case 'L': case 'U': case 'R': case 'D':
      return true;
    default:
      return false;
  }
}

// A line that the parser joined to the solution above it: after trimming
// blanks at both ends, nothing but plain move letters. Anything else (moves
// with blanks between them, counts, brackets) is not part of the solution.
bool isContinuationLine(std::string_view line) {
  const size_t first = line.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return false;
  const size_t last = line.find_last_not_of(kBlanks);
  for (size_t i = first; i <= last; ++i) {
    if (!isPlainMove(line[i])) return false;
  }
  return true;
}

// Second pass: copies the file line by line and replaces what the records
// located. A record moves through: waiting for its board → board emitted →
// board rows skipped → solutions rewritten in order → finished.
//
// The copier trails the parser by about one level: it is handed each record
// as soon as it is parsed and copies the lines that the records parsed so far
// account for, then drops the records it has finished. It takes the lines
// that the parser recorded, which are the lines a second reading of the file
// would give. So a file is read once and costs the memory of one level, and
// the output is the same as if every record had been collected first.
class LineCopier {
 public:
  LineCopier(RecordingStream& input, c_Stream& output, const Options& options)
      : input_(input), output_(output), options_(options) {}

  // Queues a parsed record. A record without a board (only the last of a file
  // can be one) has nothing to place, so its lines are simply copied.
  void addLevel(LevelPtr level) {
    if (level->boardFirstLine == 0) return;
    pending_.push_back(std::move(level));
    if (current_ == nullptr) enterNextRecord();
  }

  // Handles every recorded line up to and including `lastLine`; a line
  // taken ahead beyond it stays held back.
  void copyThrough(uint32_t lastLine) {
    for (;;) {
      if (heldBack_) {
        if (lineNumber_ > lastLine) return;
        heldBack_ = false;
      } else {
        if (lineNumber_ >= lastLine || !input_.takeLine(line_)) return;
        ++lineNumber_;
      }
      handleLine();
    }
  }

 private:
  void handleLine() {
    if (current_ == nullptr || lineNumber_ < nextLine_) {
      copyLine();
      return;
    }
    const c_SokobanLevel& level = *current_;
    if (lineNumber_ == level.boardFirstLine) {
      emitBoard();
      // A board of one row has its last line here too.
      if (level.boardLastLine == level.boardFirstLine) finishBoard();
    } else if (lineNumber_ < level.boardLastLine) {
      // A board row: replaced by the emitted board.
    } else if (lineNumber_ == level.boardLastLine) {
      finishBoard();
    } else if (solutionIndex_ < level.solutionLines.size() &&
               lineNumber_ == level.solutionLines[solutionIndex_]) {
      rewriteSolutionLine();
    } else {
      copyLine();  // nothing claims it: never drop a line
    }
    if (recordFinished_) {
      pending_.pop_front();
      enterNextRecord();
    }
  }

  // Makes the oldest pending record current; none while the parser has not
  // handed over the next one (its lines cannot have been reached yet).
  void enterNextRecord() {
    recordFinished_ = false;
    solutionIndex_ = 0;
    current_ = pending_.empty() ? nullptr : pending_.front().get();
    nextLine_ = current_ != nullptr ? current_->boardFirstLine : 0;
  }

  void emitBoard() {
    if (options_.transformation == kAllTransformations) {
      for (int t = 0; t < kAllTransformations; ++t) {
        writeLevel(output_, *current_, t, options_.boardPacking, options_.useGroups, false);
        output_.newLine(1);
      }
    } else {
      writeLevel(output_, *current_, options_.transformation, options_.boardPacking,
                 options_.useGroups, true);
    }
  }

  void finishBoard() {
    if (current_->solutionLines.empty()) {
      recordFinished_ = true;
    } else {
      solutionIndex_ = 0;
      nextLine_ = current_->solutionLines[0];
    }
  }

  // Keeps the line's prefix up to its ':' and writes the stored solution
  // after it, then absorbs the continuation lines that the solution holds.
  void rewriteSolutionLine() {
    const int32_t width = options_.solutionWidth;
    int32_t column = 0;
    const size_t colon = line_.find(':');
    if (colon != std::string::npos) {
      std::string moves(line_.substr(colon + 1));
      trimRight(moves, kBlanks);
      const size_t blanks = trimLeft(moves);
      std::string prefix(line_.substr(0, colon + 1));
      if (width != 0) {
        prefix.append(line_.substr(colon + 1, blanks));
      } else {
        prefix += ' ';
      }
      write(prefix);
      const auto prefixLength = static_cast<int32_t>(prefix.size());
      if (width == 0) {
        column = prefixLength;
      } else if (moves.empty() || prefixLength > width) {
        output_.newLine(1);
      } else {
        column = prefixLength;
      }
    }
    absorbContinuationLines();
    if (column == 0) write("  ");
    writeSolution(output_, current_->solutions[solutionIndex_], options_.packSolutions,
                  options_.useGroups, options_.lowerSolutions, width, column);
    output_.newLine(1);

    ++solutionIndex_;
    if (solutionIndex_ < current_->solutionLines.size()) {
      nextLine_ = current_->solutionLines[solutionIndex_];
    } else {
      recordFinished_ = true;
    }
  }

  // Reads on past the lines whose moves the parser joined to the solution;
  // the first other line is held back and handled like any line.
  void absorbContinuationLines() {
    while (input_.takeLine(line_)) {
      ++lineNumber_;
      if (!isContinuationLine(line_)) {
        holdBack();
        return;
      }
    }
  }

  // The recorded lines are dropped between windows: a line held back beyond
  // one keeps its own copy.
  void holdBack() {
    heldBack_ = true;
    heldLine_.assign(line_);
    line_ = heldLine_;
  }

  void copyLine() {
    write(line_);
    output_.newLine(1);
  }

  void write(std::string_view text) {
    output_.write(text.data(), static_cast<uint32_t>(text.size()));
  }

  RecordingStream& input_;
  c_Stream& output_;
  const Options& options_;

  std::deque<LevelPtr> pending_;  // parsed, not yet finished; the front is current
  std::string_view line_;  // the line being handled, inside the recording or heldLine_
  std::string heldLine_;
  c_SokobanLevel* current_ = nullptr;
  bool recordFinished_ = false;
  uint32_t nextLine_ = 0;
  uint32_t lineNumber_ = 0;
  size_t solutionIndex_ = 0;
  bool heldBack_ = false;
};

}  // namespace

void rewriteFile(c_TextStream& input, c_Stream& output, const Options& options) {
  c_SqrSokobanLevel fileRecord;
  RecordingStream recorded(input);
  LineCopier copier(recorded, output, options);
  std::string heldLine;
  uint32_t linesRead = 0;
  while (!recorded.isEof()) {
    auto level = std::make_unique<c_SqrSokobanLevel>();
    linesRead = level->parse(recorded, heldLine, linesRead, &fileRecord, &fileRecord,
                             kPlainSolutionMode, nullptr, false);
    // A held line (the next level's first board row) is the next record's.
    copier.addLevel(std::move(level));
    copier.copyThrough(heldLine.empty() ? linesRead : linesRead - 1);
    recorded.dropTakenLines();
  }
  // A held line left at the end of the input belongs to no record: copied.
  copier.copyThrough(UINT32_MAX);
}
