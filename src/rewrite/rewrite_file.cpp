#include "rewrite/rewrite_file.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "rewrite/level_writer.h"
#include "rewrite/solution_writer.h"
#include "rewrite/transformations.h"
#include "geometry/sqr_sokoban_level.h"
#include "level/level_reader.h"
#include "level/text_helpers.h"
#include "stream/text_stream.h"

namespace mirrorix::internal {

namespace {

// Writes what the level reader hands on: copied lines as they are, each
// board transformed (or eight times), each solution transformed with its
// board and packed and split as the options ask.
class LevelRewriter : public LevelSink {
 public:
  LevelRewriter(c_Stream& output, const Options& options) : output_(output), options_(options) {}

  void copyLine(std::string_view line) override { output_.writeLine(line); }

  void board(c_SokobanLevel& level, const BoardRows& rows) override {
    // Half of eight drawings need a grid; built once, it serves all eight
    // (drawing all eight from it costs less than four from the rows).
    if (options_.allEight) level.setBoardFromRows(rows);
    for (const mirrorix::Symmetry symmetry : boardSymmetries(options_)) {
      writeBoardFromRows(output_, level, rows, symmetry, options_, drawing_);
      // Each of the eight copies is followed by an empty line.
      if (options_.allEight) output_.newLine(1);
    }
  }

  // Keeps the line's prefix up to its ':' and writes the solution after it;
  // a solution on a line of its own is written after two spaces.
  void solution(c_SokobanLevel&, std::string_view firstLine, std::string& moves) override {
    const mirrorix::Symmetry symmetry = solutionSymmetry(options_);
    transformMoveText(moves, symmetry);
    const int32_t column = writePrefix(firstLine);
    if (column == 0) output_.write(std::string_view("  "));
    writeSolution(output_, moves, options_, column, solutionText_);
    output_.newLine(1);
  }

 private:
  // Writes the part of `line` up to its ':' (none without one) and returns
  // the column the solution starts in; 0 when it starts a line of its own.
  int32_t writePrefix(std::string_view line) {
    const size_t colon = line.find(':');
    if (colon == std::string_view::npos) return 0;
    const std::string_view after = line.substr(colon + 1);
    // The blanks between the ':' and the moves; none when no moves follow.
    const size_t firstMove = after.find_first_not_of(kBlanks);
    const bool noMoves = firstMove == std::string_view::npos;
    const size_t blanks = noMoves ? 0 : firstMove;
    const uint32_t width = options_.width;
    if (width == 0) {
      output_.write(line.substr(0, colon + 1));
      output_.write(std::string_view(" "));
      return static_cast<int32_t>(colon + 2);
    }
    const std::string_view prefix = line.substr(0, colon + 1 + blanks);
    output_.write(prefix);
    if (noMoves || prefix.size() > static_cast<size_t>(width)) {
      output_.newLine(1);
      return 0;
    }
    return static_cast<int32_t>(prefix.size());
  }

  c_Stream& output_;
  const Options& options_;
  BoardDrawingRoom drawing_;
  SolutionText solutionText_;
};

// The rewriter draws most boards straight from their rows and builds a grid
// only for the transformations that need one.
constexpr LevelReader::Settings kRewriteReading{.gridBuild = GridBuild::bySink};

ReadOutcome rewriteWith(LevelReader& reader, c_Stream& output, const Options& options) {
  if (reader.takeByteOrderMark()) output.write(kByteOrderMark);
  LevelRewriter rewriter(output, options);
  reader.readAll(rewriter);
  return reader.readFailed() ? ReadOutcome::failed : ReadOutcome::complete;
}

}  // namespace

ReadOutcome rewriteLevels(c_Stream& input, c_Stream& output, const Options& options) {
  c_SqrSokobanLevel level;
  c_SqrSokobanLevel fileRecord;
  LevelReader reader(input, level, fileRecord, kRewriteReading);
  return rewriteWith(reader, output, options);
}

void rewriteText(std::string_view text, c_Stream& output, const Options& options) {
  c_SqrSokobanLevel level;
  c_SqrSokobanLevel fileRecord;
  LevelReader reader(text, level, fileRecord, kRewriteReading);
  static_cast<void>(rewriteWith(reader, output, options));  // memory cannot fail to read
}

void rewriteFile(c_TextStream& input, c_Stream& output, const Options& options) {
  if (rewriteLevels(input, output, options) == ReadOutcome::failed) input.noteReadFailure();
}

}  // namespace mirrorix::internal
