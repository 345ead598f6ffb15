/*
 * Drives c_SokobanLevel::parse with RecordingLevel records, which keep what the parser hands them:
 * board rows and their line span, solutions and the lines they start on, header values, positions
 * and the mouse setting. parseFile makes repeated calls the way the rewrite pass does, passing
 * each call the previous call's line count and held line, with one shared record for header and
 * collection values. Table cases compare each call's result with a LevelWant. Separate tests cover
 * a held line at the end of input, a missing header record, echo output with stop-after-board, a
 * long wrapped solution and the counts of the corpus.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "level/sokoban_level.h"
#include "recording_level.h"
#include "extras/string_stream.h"
#include "support/corpus.h"

using namespace mirrorix::internal;

namespace {

using Keys = std::vector<std::pair<std::string, std::string>>;
using Rows = std::vector<std::string>;

constexpr int32_t kPlain = c_SokobanLevel::kReadSolutions;
// Packed mode also takes counts and brackets as move text, so "3l2r" is a solution rather than a
// comment.
constexpr int32_t kPacked = c_SokobanLevel::kReadSolutions | c_SokobanLevel::kPackedMoves;

// What one parse call of a file should have produced.
struct LevelWant {
  // Lines count from 1, so 0 here means the call found no board.
  uint32_t first = 0;
  uint32_t last = 0;
  Rows rows = {};
  Rows solutions = {};
  // The line each solution starts on. When a solution header has its moves on later lines, this is
  // the first of those lines.
  std::vector<uint32_t> solutionLines = {};
  std::string title = {};
  std::string author = {};
  std::string collection = {};
  Keys otherKeys = {};
  std::vector<int32_t> positions = {};
  MouseSetting mouse = MouseSetting::unset;
};

// A whole file read the way the rewrite pass reads it: one fresh record per
// call while the input is not at its end, the file-level record serving as
// header and collection record.
struct ParsedFile {
  // Passed as both the header and the collection record, so titles, authors and solutions seen
  // before a board land here.
  RecordingLevel fileRecord;
  std::vector<std::unique_ptr<RecordingLevel>> levels;
  std::vector<uint32_t> results;
  // A line read past the end of one level and handed to the next call as its first line.
  std::string heldLine;
};

// The loop ends at end of input, so a line still held then is never parsed into a level; the case
// "a board row as the last line is handed back" expects exactly that.
void parseFile(const std::string& text, int32_t mode, ParsedFile& file) {
  c_StringStream stream;
  stream.setContent(text);
  uint32_t linesRead = 0;
  while (!stream.isEof()) {
    auto level = std::make_unique<RecordingLevel>();
    // Each call returns the running line count, which the next call takes as its start.
    linesRead = level->parse(stream, file.heldLine, linesRead, &file.fileRecord, &file.fileRecord,
                             mode, nullptr, false);
    file.results.push_back(linesRead);
    file.levels.push_back(std::move(level));
  }
}

void expectLevel(const RecordingLevel& level, const LevelWant& want) {
  EXPECT_EQ(level.boardFirstLine, want.first);
  EXPECT_EQ(level.boardLastLine, want.last);
  EXPECT_EQ(level.boardRows, want.rows);
  // setBoard should run exactly once when a board was found, and never otherwise.
  EXPECT_EQ(level.setBoardCalls, want.first != 0 ? 1 : 0);
  EXPECT_EQ(level.solutions, want.solutions);
  EXPECT_EQ(level.solutionLines, want.solutionLines);
  EXPECT_EQ(level.title, want.title);
  EXPECT_EQ(level.author, want.author);
  EXPECT_EQ(level.collection, want.collection);
  EXPECT_EQ(level.otherKeys, want.otherKeys);
  EXPECT_EQ(level.positions, want.positions);
  EXPECT_EQ(level.mouseFlag, want.mouse);
}

const Rows kSmallBoard = {"#####", "#@$.#", "#####"};

struct FileCase {
  const char* name;
  std::string input;
  std::vector<uint32_t> results;
  std::vector<LevelWant> levels;
  LevelWant fileRecord = {};  // the values that stood before a board
  int32_t mode = kPlain;
  // The held line expected after the last call.
  std::string heldLine = {};
};

// In the positions case, the empty item in "3, 5,,7" ends that line's list and later lines add to
// it. The value 4294967297 keeps only its low 32 bits and gives 1.
TEST(Parse, WholeFiles) {
  const FileCase cases[] = {
      {.name = "one level with title and solution",
       .input = "Title: One\n#####\n#@$.#\n#####\n\nlurd\n",
       .results = {6},
       .levels = {{.first = 2, .last = 4, .rows = kSmallBoard, .solutions = {"lurd"}, .solutionLines = {6}}},
       .fileRecord = {.title = "One"}},
      {.name = "two levels separated by a blank line, CR LF",
       .input = "#####\r\n#@$.#\r\n#####\r\n\r\n####\r\n#@*#\r\n####\r\n",
       .results = {5, 7},
       .levels = {{.first = 1, .last = 3, .rows = kSmallBoard},
                  {.first = 5, .last = 7, .rows = {"####", "#@*#", "####"}}}},
      {.name = "a line of spaces ends a board like an empty line",
       .input = "#####\n#@$.#\n#####\n   \n####\n#@*#\n####",
       .results = {5, 7},
       .levels = {{.first = 1, .last = 3, .rows = kSmallBoard},
                  {.first = 5, .last = 7, .rows = {"####", "#@*#", "####"}}}},
      {.name = "back-to-back boards are one board",
       .input = "#####\n#@$.#\n#####\n####\n#@*#\n####\n",
       .results = {6},
       .levels = {{.first = 1, .last = 6, .rows = {"#####", "#@$.#", "#####", "####", "#@*#", "####"}}}},
      {.name = "two wall rows without a player are dropped",
       .input = "#####\n#####\n; note\n#####\n#@$.#\n#####\n",
       .results = {6},
       .levels = {{.first = 4, .last = 6, .rows = kSmallBoard}}},
      {.name = "two rows with a player form a board",
       .input = "#####\n#@  #\n; note\n",
       .results = {3},
       .levels = {{.first = 1, .last = 2, .rows = {"#####", "#@  #"}}}},
      {.name = "a lone row as the whole input is a board",
       .input = "#######",
       .results = {1},
       .levels = {{.first = 1, .last = 1, .rows = {"#######"}}}},
      {.name = "a board row as the last line is handed back",
       .input = "#####\n#@$.#\n#####\n\n#######",
       .results = {5},
       .levels = {{.first = 1, .last = 3, .rows = kSmallBoard}},
       .heldLine = "#######"},
      {.name = "trailing floor rows followed by blank lines are dropped",
       .input = "#####\n#@$.#\n#####\n-----\n  __\n\n   \n",
       .results = {7},
       .levels = {{.first = 1, .last = 3, .rows = kSmallBoard}}},
      {.name = "trailing floor rows followed by a title stay",
       .input = "#####\n#@$.#\n#####\n-----\nTitle: X\n",
       .results = {5},
       .levels = {{.first = 1, .last = 4, .rows = {"#####", "#@$.#", "#####", "-"}, .title = "X"}}},
      {.name = "floor rows inside a board, row ends trimmed, indentation kept",
       .input = "  #####  \n  #@$.#-=\n--- \n  #####\n",
       .results = {4},
       .levels = {{.first = 1, .last = 4, .rows = {"  #####", "  #@$.#", "-", "  #####"}}}},
      {.name = "headers before the board go to the file record (the collection name as its title), after it to the level",
       .input = "Collection: Set\nTitle: Before\nAuthor: A0\n#####\n#@$.#\n#####\n"
                "Title: After\nauthor:A1 \ncollection :\tC1\nTITLE: Later\nTitle: #1\n",
       .results = {11},
       .levels = {{.first = 4, .last = 6, .rows = kSmallBoard, .title = "After", .author = "A1",
                   .collection = "C1"}},
       .fileRecord = {.title = "Set", .author = "A0"}},
      {.name = "solution headers, moves alone, continuations and blank lines",
       .input = "#####\n#@$.#\n#####\n\nSolution: lur\ndLU\n  RD\t\n\nlurd\n; comment\nuu\n"
                "solution (moves):lurdLURD\nSOLUTIONS: ll\nSolution: lurd LURD\nSolution7: rr\n",
       .results = {15},
       .levels = {{.first = 1, .last = 3, .rows = kSmallBoard,
                   .solutions = {"lurdLURD", "lurd", "uu", "lurdLURD"},
                   .solutionLines = {5, 9, 11, 12},
                   .otherKeys = {{"SOLUTIONS", "ll"}, {"SOLUTION7", "rr"}}}}},
      {.name = "a moves line after a solution header continues it",
       .input = "#####\n#@$.#\n#####\nSolution: rr\nll\n",
       .results = {5},
       .levels = {{.first = 1, .last = 3, .rows = kSmallBoard, .solutions = {"rrll"}, .solutionLines = {4}}}},
      {.name = "solutions before the board go to the file record",
       .input = "lurd\nSolution: RR\n#####\n#@$.#\n#####\n",
       .results = {5},
       .levels = {{.first = 3, .last = 5, .rows = kSmallBoard}},
       .fileRecord = {.solutions = {"lurd", "RR"}, .solutionLines = {1, 2}}},
      {.name = "plain move set: counts and brackets are comments",
       .input = "#####\n#@$.#\n#####\n3l2r\nSolution: 2(lr)\n",
       .results = {5},
       .levels = {{.first = 1, .last = 3, .rows = kSmallBoard}}},
      {.name = "packed move set: counts and brackets are moves",
       .input = "#####\n#@$.#\n#####\n3l2r\nSolution: 2(lr)\n",
       .results = {5},
       .levels = {{.first = 1, .last = 3, .rows = kSmallBoard, .solutions = {"3l2r", "2(lr)"},
                   .solutionLines = {4, 5}}},
       .mode = kPacked},
      {.name = "solution mode off: no solutions, POSITIONS is an unknown key",
       .input = "#####\n#@$.#\n#####\nlurd\nSolution: lurd\nPositions: 1\n",
       .results = {6},
       .levels = {{.first = 1, .last = 3, .rows = kSmallBoard, .otherKeys = {{"POSITIONS", "1"}}}},
       .mode = 0x100},
      {.name = "positions, mouse and unknown keys",
       .input = "Mouse: off\n:empty key\n#####\n#@$.#\n#####\nPositions: 3, 5,,7\n"
                "POSITIONS:-1,4294967297 x 9\nmouse: yes\nMouse: ON\n",
       .results = {9},
       .levels = {{.first = 3, .last = 5, .rows = kSmallBoard, .otherKeys = {{"", "empty key"}},
                   .positions = {3, 5, -1, 1}, .mouse = MouseSetting::off}},
       .fileRecord = {.mouse = MouseSetting::on}},
      {.name = "no board at all",
       .input = "Title: Nothing\n; just text\n",
       .results = {2},
       .levels = {{}},
       .fileRecord = {.title = "Nothing"}},
  };
  for (const auto& c : cases) {
    // Labels every failure below with the case name; the nested trace adds the level index.
    SCOPED_TRACE(c.name);
    ParsedFile file;
    parseFile(c.input, c.mode, file);
    EXPECT_EQ(file.results, c.results);
    EXPECT_EQ(file.heldLine, c.heldLine);
    // ASSERT, so the loop below never indexes past the parsed levels.
    ASSERT_EQ(file.levels.size(), c.levels.size());
    for (size_t i = 0; i < c.levels.size(); ++i) {
      SCOPED_TRACE("level " + std::to_string(i));
      expectLevel(*file.levels[i], c.levels[i]);
    }
    SCOPED_TRACE("file record");
    // Checked last: it collects what stood before the first board across all calls.
    expectLevel(file.fileRecord, c.fileRecord);
  }
}

// The parser itself examines a held line even at the end of the input; a
// caller that makes one more call gets the level it begins.
TEST(Parse, HeldLineIsExaminedAtTheEndOfInput) {
  c_StringStream stream;
  stream.setContent("#####\n#@$.#\n#####\n\n#######");
  std::string held;
  RecordingLevel first;
  RecordingLevel second;
  // To see that the board ended, the first call reads the last line and holds it.
  const uint32_t afterFirst = first.parse(stream, held, 0, nullptr, nullptr, kPlain, nullptr, false);
  ASSERT_EQ(afterFirst, 5u);
  ASSERT_EQ(held, "#######");
  EXPECT_EQ(second.parse(stream, held, afterFirst, nullptr, nullptr, kPlain, nullptr, false), 5u);
  EXPECT_EQ(held, "");
  EXPECT_EQ(second.boardFirstLine, 5u);
  EXPECT_EQ(second.boardLastLine, 5u);
  EXPECT_EQ(second.boardRows, Rows{"#######"});
}

// Values that need a header record are dropped when there is none.
TEST(Parse, WithoutHeaderRecord) {
  c_StringStream stream;
  stream.setContent("Title: T\nlurd\nCollection: C\n#####\n#@$.#\n#####\nMouse: on\n");
  std::string held;
  RecordingLevel level;
  // All seven lines are read. With null record pointers, the title, the collection, the solution
  // before the board and even the Mouse line after the board are dropped; only the board rows
  // stay.
  EXPECT_EQ(level.parse(stream, held, 0, nullptr, nullptr, kPlain, nullptr, false), 7u);
  EXPECT_EQ(level.title, "");
  EXPECT_EQ(level.collection, "");
  EXPECT_TRUE(level.solutions.empty());
  EXPECT_EQ(level.mouseFlag, MouseSetting::unset);
  EXPECT_EQ(level.boardRows, kSmallBoard);
}

TEST(Parse, EchoAndStopAfterBoard) {
  const struct {
    const char* input;
    bool stop;
    uint32_t result;
    uint32_t first, last;
    const char* echo;
  } cases[] = {
      {"Title: T\n#####\n#@$.#\n#####\nAuthor:  Me \nfoo: bar\nmouse: Off\nMouse: maybe\nlurd\n", false,
       9, 2, 4, "TITLE:T\n#####\n#@$.#\n#####\nAUTHOR:Me\nMOUSE:OFF\n\n"},
      {"#####\n#####\n\n####\n#@*#\n####\n", false, 6, 4, 6, "#####\n#####\n\n####\n#@*#\n####\n\n"},
      {"#####\n#@$.#\n#####\nTitle: X\nlurd\n", true, 4, 1, 3, "#####\n#@$.#\n#####\n\n"},
      {"; first\n#####\n#@$.#\n#####\n", true, 1, 0, 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    c_StringStream stream;
    stream.setContent(c.input);
    std::string held;
    std::string echo;
    RecordingLevel header;
    RecordingLevel level;
    EXPECT_EQ(level.parse(stream, held, 0, &header, &header, kPlain, &echo, c.stop), c.result);
    EXPECT_EQ(level.boardFirstLine, c.first);
    EXPECT_EQ(level.boardLastLine, c.last);
    EXPECT_EQ(echo, c.echo);
    if (c.stop) {
      EXPECT_EQ(level.title, "");
      EXPECT_TRUE(level.solutions.empty());
    }
  }
}

TEST(Parse, LongSolutionOverManyLines) {
  std::string input = "#####\n#@$.#\n#####\nSolution:\n";
  std::string want;
  for (int i = 0; i < 2000; ++i) {
    const std::string line = i % 2 == 0 ? "lurdLURD" : "uuRR";
    input += "  " + line + "\n";
    want += line;
  }
  input += "\nTitle: after\n";
  ParsedFile file;
  parseFile(input, kPlain, file);
  ASSERT_EQ(file.levels.size(), 1u);
  EXPECT_EQ(file.levels[0]->solutions, Rows{want});
  EXPECT_EQ(file.levels[0]->solutionLines, std::vector<uint32_t>{5});
  EXPECT_EQ(file.levels[0]->title, "after");
}

// Lines of a file: LF, CR LF and a lone CR each end one.
uint32_t countLines(const std::string& text) {
  uint32_t lines = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    // A CR followed by LF is skipped over to the LF, so the pair ends one line, and a last line
    // without a line end still counts; "a\r\nb\rc" gives 3.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    if (text[i] == '\r' || text[i] == '\n') ++lines;
  }
  if (!text.empty() && text.back() != '\n' && text.back() != '\r') ++lines;
  return lines;
}

TEST(Parse, CorpusCountsAndInvariants) {
  struct Counts {
    size_t boards = 0;
    size_t solutions = 0;
  };
  std::map<std::string, Counts> byName;
  for (const auto& path : testsupport::corpusFiles()) {
    SCOPED_TRACE(path.string());
    const std::string bytes = testsupport::readFileBytes(path);
    ParsedFile file;
    parseFile(bytes, kPlain, file);
    ASSERT_FALSE(file.results.empty());
    // The last call's count must equal the file's line count, so every line was read, and nothing
    // may be held at the end.
    EXPECT_EQ(file.results.back(), countLines(bytes));
    EXPECT_EQ(file.heldLine, "");
    // All files in the boxoban-hard folder are pooled under one name, matching one entry of the
    // documented table.
    Counts& counts = byName[path.parent_path().filename() == "boxoban-hard" ? "boxoban-hard"
                                                                          : path.filename().string()];
    // Solutions read before a file's first board count too.
    counts.solutions += file.fileRecord.solutions.size();
    uint32_t previousLine = 0;
    for (const auto& level : file.levels) {
      ASSERT_EQ(level->solutions.size(), level->solutionLines.size());
      // A record without a board adds no counts; only the pairing of solutions with their lines is
      // checked for it.
      if (level->boardFirstLine == 0) continue;
      ++counts.boards;
      counts.solutions += level->solutions.size();
      EXPECT_GT(level->boardFirstLine, previousLine);
      // Rows must fill the whole span with no line skipped, and each solution must start after its
      // board.
      EXPECT_EQ(level->boardRows.size(), level->boardLastLine - level->boardFirstLine + 1);
      for (const uint32_t line : level->solutionLines) EXPECT_GT(line, level->boardLastLine);
      previousLine = level->boardLastLine;
    }
  }
  // The level and solution counts the fixtures and the shared files document;
  // a shared file is counted only when it is there.
  const struct {
    const char* name;
    const char* sharedPath;  // null for a fixture
    size_t boards, solutions;
  } documented[] = {
      {"titles-above.txt", nullptr, 4, 3},
      {"titles-below-crlf.txt", nullptr, 3, 4},
      {"hard-000-first-20.txt", nullptr, 20, 0},
      {"microban.txt", "microban.txt", 290, 290},
      {"microban-wrapped.txt", "microban-wrapped.txt", 290, 290},
      {"mixed.txt", "mixed.txt", 41, 38},
      {"boxoban-hard", "boxoban-hard/003.txt", 3332, 0},
  };
  for (const auto& file : documented) {
    // An empty path from sharedFile means the shared file is absent, so its counts are skipped;
    // fixtures are always checked.
    if (file.sharedPath && testsupport::sharedFile(file.sharedPath).empty()) continue;
    EXPECT_EQ(byName[file.name].boards, file.boards) << file.name;
    EXPECT_EQ(byName[file.name].solutions, file.solutions) << file.name;
  }
}

}  // namespace
