// The level range: fields, the display title rule on the layouts real
// collections use, and line numbers as the rewrite counts them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mirrorix/mirrorix.h"
#include "support/corpus.h"

namespace {

std::vector<std::string> titles(std::string_view text) {
  std::vector<std::string> found;
  for (const mirrorix::Level& level : mirrorix::levels(text)) found.emplace_back(level.title);
  return found;
}

TEST(Levels, FieldsOfALevel) {
  const std::string text =
      "Title: Set\n"              // 1
      "; a comment\n"             // 2
      "\n"                        // 3
      "\t#####\n"                 // 4
      "\t#@$.#\n"                 // 5
      "\t#####\n"                 // 6
      "\n"                        // 7
      "Solution: rrrlulu\n"       // 8
      "  RR\n"                    // 9
      "Solution (2): l\n"         // 10
      "Title: Own\n";             // 11
  mirrorix::LevelRange range = mirrorix::levels(text);
  auto it = range.begin();
  ASSERT_NE(it, range.end());
  const mirrorix::Level& level = *it;
  EXPECT_EQ(level.title, "Set");
  // The title above the board gives `title`, and the Title line after the solutions gives
  // `modelTitle`, so one level can carry both.
  EXPECT_EQ(level.modelTitle, "Own");
  ASSERT_EQ(level.rows.size(), 3u);
  // The tab becomes eight spaces. The row keeps that indentation, yet `width` counts only the five
  // board columns.
  EXPECT_EQ(level.rows[1], "        #@$.#");
  EXPECT_EQ(level.rows[2], "        #####");  // the tab expanded
  EXPECT_EQ(level.width, 5u);
  EXPECT_EQ(level.height, 3u);
  EXPECT_EQ(level.firstLine, 4u);
  EXPECT_EQ(level.lastLine, 6u);
  ASSERT_EQ(level.solutions.size(), 2u);
  EXPECT_EQ(level.solutions[0].text, "rrrluluRR");
  EXPECT_EQ(level.solutions[0].moves, "rrrluluRR");
  EXPECT_EQ(level.solutions[0].firstLine, 8u);
  EXPECT_EQ(level.solutions[1].moves, "l");
  EXPECT_EQ(level.solutions[1].firstLine, 10u);
  ++it;
  EXPECT_EQ(it, range.end());
}

// Packed solutions are solutions: their text as written, their moves
// unpacked; one that cannot be unpacked whole keeps its text as its moves.
TEST(Levels, PackedSolutionsAreSolutions) {
  // Three solutions are expected. "Solution:" starts the first, and each later block of move text
  // starts another. A line such as "1999" or "(3)" is not taken into the solution before it.
  const std::string text =
      "#####\n#@$.#\n#####\n"
      "Solution: 3r2(lu)R\n"  // 4
      "\n"
      "2(r\n"                 // 6, a group closed on the next line
      "l)R\n"
      "1999\n"                // text
      "\n"
      "3r2(lu\n"              // 10, a group never closed
      "(3)\n";                // text
  mirrorix::LevelRange range = mirrorix::levels(text);
  auto it = range.begin();
  ASSERT_NE(it, range.end());
  const auto solutions = it->solutions;
  ASSERT_EQ(solutions.size(), 3u);
  const struct {
    const char* text;
    const char* moves;
    uint32_t firstLine;
  } want[] = {{"3r2(lu)R", "rrrluluR", 4}, {"2(rl)R", "rlrlR", 6}, {"3r2(lu", "3r2(lu", 10}};
  for (size_t i = 0; i < solutions.size(); ++i) {
    EXPECT_EQ(solutions[i].text, want[i].text);
    EXPECT_EQ(solutions[i].moves, want[i].moves);
    EXPECT_EQ(solutions[i].firstLine, want[i].firstLine);
  }
}

TEST(Levels, DisplayTitlesOfTheCommonLayouts) {
  const std::string board = "#####\n#@$.#\n#####\n";
  // Lines here end in a lone CR, and the titles must still be found as with LF.
  const std::string crBoard = "#####\r#@$.#\r#####\r";
  const struct {
    const char* layout;
    std::string text;
    std::vector<std::string> want;
  } cases[] = {
      {"titles above boards", "Title: A\n\n" + board + "\nSolution: l\n\nTitle: B\n\n" + board, {"A", "B"}},
      {"lone CR line ends", "Title: A\r\r" + crBoard + "\rTitle: B\r\r" + crBoard, {"A", "B"}},
      {"byte-order mark", "\xEF\xBB\xBFTitle: A\n" + board + "\nTitle: B\n" + board + "; end\n", {"A", "B"}},
      {"titles below boards", board + "Title: A\n\n" + board + "Title: B\n", {"A", "B"}},
      {"collection title above, titles below",
       "Title: Collection\nAuthor: X\n\n" + board + "Title: A\n\n" + board + "Title: B\n", {"A", "B"}},
      {"numbered comments", "; 0\n" + board + "\n; 1\n" + board, {"0", "1"}},
      {"no title", board + "Solution: lurd\n", {""}},
      {"titles in the notes below boards",
       board + "Author: Z\nTitle: A\nTitle: not this\nnote\n\n" + board + "title :  B \n", {"A", "B"}},
      {"a collection header, then each level's own line",
       "Title: Collection\nAuthor: X\n\nLevel one\n\n" + board + "\n'Level two\n\n" + board, {"Level one", "Level two"}},
      {"the previous board's notes are no title", board + "Title: A\nnote\n\n" + board, {"A", ""}},
      {"a block with a solution is no title", board + "\nSolution: lurd\nTitle: B\n\n" + board, {"", ""}},
      {"a paragraph above a board is a note", "Level one\n; 7\nsome words\n" + board, {""}},
      {"a block's last title", "Title: A\nAuthor: Y\nTitle: B\n" + board, {"B"}},
      {"one line of Key: value", "Author: Y\n\n" + board, {""}},
      {"a leading # stays", "#5 hard\n" + board, {"#5 hard"}},
      {"an empty title below counts", "Title: Above\n\n" + board + "Title:\nTitle: X\n", {""}},
      {"the search below ends at a blank line", "Title: Above\n\n" + board + "note\n\nTitle: X\n", {"Above"}},
      {"no board, no level", "Title: A\njust text\n", {}},
  };
  // Each case compares the whole list of titles in order, so an extra or missing level fails as
  // well as a wrong title.
  for (const auto& c : cases) EXPECT_EQ(titles(c.text), c.want) << c.layout;
}

// Boxoban files: 10 x 10 boards, each titled by its number in the file.
// The fixture holds the first 20 levels of hard/000.txt; the shared
// corpus, when it is there, all 3,332 of the hard split.
TEST(Levels, CorpusCountsAndTitles) {
  // Every level must be 10 by 10 and titled by its zero-based position in the file: "0", "1" and
  // so on. The lambda returns how many levels it saw.
  const auto countBoxoban = [](const std::filesystem::path& path) {
    const std::string text = testsupport::readFileBytes(path);  // the range reads it in place
    size_t count = 0;
    for (const mirrorix::Level& level : mirrorix::levels(text)) {
      EXPECT_EQ(level.width, 10u) << path;
      EXPECT_EQ(level.height, 10u) << path;
      EXPECT_EQ(level.title, std::to_string(count)) << path;
      ++count;
    }
    return count;
  };
  // The fixture's 20 levels give the titles "0" to "19".
  EXPECT_EQ(countBoxoban(testsupport::fixtureDir() / "boxoban" / "hard-000-first-20.txt"), 20u);
  const std::vector<std::string> own =
      titles(testsupport::readFileBytes(testsupport::fixtureDir() / "own" / "titles-above.txt"));
  EXPECT_EQ(own, (std::vector<std::string>{"corridor", "two boxes", "tab-indented", "unsolved"}));
  const std::vector<std::string> below =
      titles(testsupport::readFileBytes(testsupport::fixtureDir() / "own" / "titles-below-crlf.txt"));
  EXPECT_EQ(below, (std::vector<std::string>{"up", "two solutions", "push up into the corner"}));

  // An empty path from sharedFile means the file is absent, and that check is skipped.
  if (const auto path = testsupport::sharedFile("microban.txt"); !path.empty()) {
    const std::vector<std::string> microban = titles(testsupport::readFileBytes(path));
    ASSERT_EQ(microban.size(), 290u);
    EXPECT_EQ(microban.front(), "microban 1");
    EXPECT_EQ(microban[1], "microban 2");
  }
  // Only 003.txt is looked for, and the four files are then read. Their counts must add up to
  // 3,332 levels.
  if (!testsupport::sharedFile("boxoban-hard/003.txt").empty()) {
    size_t boxoban = 0;
    for (const char* file : {"000.txt", "001.txt", "002.txt", "003.txt"}) {
      boxoban += countBoxoban(testsupport::corpusDir() / "boxoban-hard" / file);
    }
    EXPECT_EQ(boxoban, 3332u);
  }
}

TEST(Levels, RangesMoveAndEndCleanly) {
  // The text has two one-row boards separated by blank lines. A range that has been moved from
  // must hand its levels over whole.
  mirrorix::LevelRange moved = mirrorix::levels("#@$.#\n\n#@$.#\n\n");
  mirrorix::LevelRange range = std::move(moved);
  size_t count = 0;
  for (auto it = range.begin(); it != range.end(); ++it) {
    EXPECT_EQ(it->rows.front(), "#@$.#");
    ++count;
  }
  EXPECT_EQ(count, 2u);
  // A finished range stays finished: begin() after the loop is already end().
  EXPECT_EQ(range.begin(), range.end());  // single pass: nothing starts over
  // Empty text yields no levels at all.
  EXPECT_EQ(titles(""), std::vector<std::string>{});
}

// The iterator follows the range's state, not the range object: a range
// moved in the middle of a loop is read to its end.
TEST(Levels, ARangeMovedMidLoopGoesOn) {
  // Each level takes its title from the numbered comment line above it.
  const std::string text = "; 1\n#@$.#\n\n; 2\n#@$.#\n\n; 3\n#@$.#\n\n";
  mirrorix::LevelRange first = mirrorix::levels(text);
  auto it = first.begin();
  // The first title is read through the iterator of `first` before the move. The loop then keeps
  // that same iterator and compares it with the moved range's end.
  std::vector<std::string> seen{std::string(it->title)};
  mirrorix::LevelRange moved = std::move(first);
  for (++it; it != moved.end(); ++it) seen.emplace_back(it->title);
  EXPECT_EQ(seen, (std::vector<std::string>{"1", "2", "3"}));
}

// Kept levels own their texts: they stay whole after the range has moved on
// and is gone.
TEST(Levels, OwnedLevelsOutliveTheirRange) {
  std::vector<mirrorix::OwnedLevel> kept;
  {
    const std::string text = "; one\n#####\n#@$.#\n#####\nSolution: 3r\n\n; two\n#@$.#\n\n";
    // Each `OwnedLevel` is built inside the scope that holds `text`. It is checked after both
    // `text` and the range are destroyed.
    for (const mirrorix::Level& level : mirrorix::levels(text)) kept.emplace_back(level);
  }
  ASSERT_EQ(kept.size(), 2u);
  EXPECT_EQ(kept[0].title, "one");
  EXPECT_EQ(kept[0].rows, (std::vector<std::string>{"#####", "#@$.#", "#####"}));
  ASSERT_EQ(kept[0].solutions.size(), 1u);
  EXPECT_EQ(kept[0].solutions[0].text, "3r");
  // The stored moves are unpacked, so "3r" becomes "rrr" while the text stays as written.
  EXPECT_EQ(kept[0].solutions[0].moves, "rrr");
  EXPECT_EQ(kept[0].solutions[0].firstLine, 5u);
  EXPECT_EQ(kept[1].title, "two");
  EXPECT_EQ(kept[1].rows, std::vector<std::string>{"#@$.#"});
  EXPECT_EQ((std::pair{kept[1].firstLine, kept[1].width}), (std::pair{8u, 5u}));
}

// A temporary string is refused at compile time; a string that lives, a
// view and a literal are taken.
template <typename Text>
concept ReadsLevels = requires(Text&& text) { mirrorix::levels(std::forward<Text>(text)); };
static_assert(!ReadsLevels<std::string>);
// A const rvalue string is refused as well, so a const temporary cannot get through either.
static_assert(!ReadsLevels<const std::string&&>);
static_assert(ReadsLevels<std::string&>);
static_assert(ReadsLevels<const std::string&>);
static_assert(ReadsLevels<std::string_view>);
static_assert(ReadsLevels<const char (&)[4]>);
// The range's own constructor keeps the same rule as levels(): it takes a string that lives, never
// a temporary.
static_assert(!std::is_constructible_v<mirrorix::LevelRange, std::string>);
static_assert(std::is_constructible_v<mirrorix::LevelRange, std::string&>);

}  // namespace
