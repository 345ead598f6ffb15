// Tests of the level reader: the order in which it hands a file's lines on
// (copied text, boards in place of their rows, solutions in place of their
// first line), what it holds back until it is decided, and that its levels
// are those of ExtendedLevel::parse.
#include "level/level_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "recording_level.h"
#include "extras/string_stream.h"
#include "support/corpus.h"

using namespace mirrorix::internal;

namespace {

using Events = std::vector<std::string>;

// Writes down what the reader hands on, one event per call.
class RecordingSink : public LevelSink {
 public:
  void copyLine(std::string_view line) override { events.push_back("text " + std::string(line)); }
  void board(c_SokobanLevel& level, const BoardRows&) override {
    const auto& rows = static_cast<RecordingLevel&>(level).boardRows;
    std::string joined;
    for (const auto& row : rows) joined += (joined.empty() ? "" : "/") + row;
    events.push_back("board " + joined);
  }
  void solution(c_SokobanLevel&, std::string_view firstLine, std::string& moves) override {
    events.push_back("solution " + std::string(firstLine) + " = " + moves);
  }
  Events events;
};

// Rewrites `text` into a recording sink; `level` is the reader's record.
Events rewriteEvents(const std::string& text, RecordingLevel& level) {
  c_StringStream input;
  input.setContent(text);
  RecordingLevel fileRecord;
  LevelReader reader(input, level, fileRecord);
  RecordingSink sink;
  reader.readAll(sink);
  return sink.events;
}

Events rewriteEvents(const std::string& text) {
  RecordingLevel level;
  return rewriteEvents(text, level);
}

TEST(LevelReader, HandsEachLineOnInFileOrder) {
  const struct {
    const char* what;
    std::string text;
    Events want;
  } cases[] = {
      {"a level with a solution and its continuation",
       "Title: a\n#####\n#@$.#\n#####\nSolution: RR\nLL\n; end\n",
       {"text Title: a", "board #####/#@$.#/#####", "solution Solution: RR = RRLL", "text ; end"}},
      {"a solution before the first board is text",
       "lurd\n#####\n#@$.#\n#####\n",
       {"text lurd", "board #####/#@$.#/#####"}},
      {"two rows without a player are text",
       "##\n##\n\n#@#\n",
       {"text ##", "text ##", "text ", "board #@#"}},
      {"floor rows at the end of the input leave the board",
       "#####\n#@$.#\n#####\n-----\n\n",
       {"board #####/#@$.#/#####", "text -----", "text "}},
      {"floor rows that a later line confirms stay in the board",
       "#####\n#@$.#\n#####\n-----\n\n\n; more\n",
       {"board #####/#@$.#/#####/-", "text ", "text ", "text ; more"}},
      {"a board row alone after a complete level is text",
       "#####\n#@$.#\n#####\n\n###\n",
       {"board #####/#@$.#/#####", "text ", "text ###"}},
      {"each level's solutions follow its board",
       "#@#\nr\n\nu\n#+#\nd\n",
       {"board #@#", "solution r = r", "text ", "solution u = u", "board #+#", "solution d = d"}},
  };
  for (const auto& c : cases) EXPECT_EQ(rewriteEvents(c.text), c.want) << c.what;
}

// The rewrite drops each solution once it has been handed on: a level with a
// thousand one-move solutions holds none of them at the end.
TEST(LevelReader, WrittenSolutionsAreNotKept) {
  std::string text = "#####\n#@$.#\n#####\n";
  for (int i = 0; i < 1000; ++i) text += "l\n\n";
  RecordingLevel level;
  EXPECT_EQ(rewriteEvents(text, level).size(), 2001u);
  EXPECT_TRUE(level.solutions.empty());
  EXPECT_TRUE(level.solutionLines.empty());
}

// readLevel gives the records that the parse loop gives, for every corpus file.
TEST(LevelReader, LevelsAreThoseOfParse) {
  for (const auto& path : testsupport::corpusFiles()) {
    const std::string bytes = testsupport::readFileBytes(path);
    c_StringStream byParse;
    byParse.setContent(bytes);
    c_StringStream byReader;
    byReader.setContent(bytes);
    RecordingLevel level;
    RecordingLevel fileRecord;
    RecordingLevel parseFileRecord;
    LevelReader reader(byReader, level, fileRecord);
    std::string held;
    uint32_t linesRead = 0;
    size_t count = 0;
    while (!byParse.isEof()) {
      RecordingLevel parsed;
      linesRead = parsed.parse(byParse, held, linesRead, &parseFileRecord, &parseFileRecord,
                               c_SokobanLevel::kReadSolutions, nullptr, false);
      ASSERT_TRUE(reader.readLevel()) << path << " level " << count;
      EXPECT_EQ(level.boardFirstLine, parsed.boardFirstLine) << path << " level " << count;
      EXPECT_EQ(level.boardLastLine, parsed.boardLastLine) << path << " level " << count;
      EXPECT_EQ(level.boardRows, parsed.boardRows) << path << " level " << count;
      EXPECT_EQ(level.solutions, parsed.solutions) << path << " level " << count;
      EXPECT_EQ(level.solutionLines, parsed.solutionLines) << path << " level " << count;
      EXPECT_EQ(level.title, parsed.title) << path << " level " << count;
      ++count;
    }
    EXPECT_FALSE(reader.readLevel()) << path;
    EXPECT_EQ(fileRecord.solutions, parseFileRecord.solutions) << path;
  }
}

}  // namespace
