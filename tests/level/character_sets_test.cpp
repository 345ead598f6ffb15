// The shared character sets against the code that reads and draws with them:
// the parser takes exactly the board alphabet as board rows and exactly the
// move letters (plus digits and brackets when packed) as solutions, and every
// character writeBoard draws reads back as the cell it was drawn from.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "characters/move_letters.h"
#include "level/board_alphabet.h"
#include "extras/board_writer.h"
#include "level/sokoban_level.h"
#include "recording_level.h"
#include "extras/string_stream.h"
#include "support/grid_picture.h"

using namespace mirrorix::internal;

namespace {

constexpr bool holds(std::string_view set, char ch) { return set.find(ch) != std::string_view::npos; }

constexpr bool eachCharacterOnce(std::string_view text) {
  for (size_t i = 0; i < text.size(); ++i) {
    if (text.find(text[i], i + 1) != std::string_view::npos) return false;
  }
  return true;
}

static_assert(eachCharacterOnce(kBoardAlphabet), "a board character stands for one cell only");
static_assert(kFloorRowMarks.find_first_not_of(kFloorCharacters) == std::string_view::npos,
              "a floor row is marked by a floor character");
static_assert(kBoardAlphabet.find_first_of(kMoveLetters) == std::string_view::npos,
              "a board row and a solution line never share a character");

uint8_t cellOf(char ch) {
  for (const BoardCharacter& entry : kSolidBoardCharacters) {
    if (entry.character == ch) return entry.cell;
  }
  return kFloorCell;
}

// The first level of `text`, read as the rewrite pass reads it.
void parseFirstLevel(const std::string& text, int32_t solutionMode, RecordingLevel& level) {
  c_StringStream stream;
  stream.setContent(text);
  std::string heldLine;
  level.parse(stream, heldLine, 0, nullptr, nullptr, solutionMode, nullptr, false);
}

size_t boardRowsOf(const std::string& text) {
  RecordingLevel level;
  parseFirstLevel(text, c_SokobanLevel::kReadSolutions, level);
  return level.boardRows.size();
}

size_t solutionsOf(const std::string& text, int32_t solutionMode) {
  RecordingLevel level;
  parseFirstLevel(text, solutionMode, level);
  return level.solutions.size();
}

// Line ends split a line; a tab becomes spaces and blanks are trimmed from
// solution lines, so these bytes never stand alone in a line's text.
bool isLineLayout(char ch) { return ch == '\n' || ch == '\r' || ch == '\t' || ch == ' '; }

TEST(CharacterSets, ParserTakesExactlyTheBoardAlphabetAsBoardRows) {
  for (int byte = 0; byte < 256; ++byte) {
    const char ch = static_cast<char>(byte);
    if (ch == '\n' || ch == '\r' || ch == '\t') continue;
    // Any byte outside the alphabet breaks the middle row, leaving a one-row board.
    const std::string text = "####\n#@" + std::string(1, ch) + "#\n####\n";
    EXPECT_EQ(boardRowsOf(text) == 3, holds(kBoardAlphabet, ch)) << "byte " << byte;
  }
}

TEST(CharacterSets, ParserTakesExactlyTheMoveCharactersAsSolutions) {
  const int32_t plain = c_SokobanLevel::kReadSolutions;
  const int32_t packed = c_SokobanLevel::kReadSolutions | c_SokobanLevel::kPackedMoves;
  for (int byte = 0; byte < 256; ++byte) {
    const char ch = static_cast<char>(byte);
    if (isLineLayout(ch)) continue;
    const std::string text = "####\n#@.#\n####\n" + std::string(2, ch) + "\n";
    EXPECT_EQ(solutionsOf(text, plain) == 1, isMoveLetter(ch)) << "byte " << byte;
    // Counts and brackets make packed move text only around a move letter.
    EXPECT_EQ(solutionsOf(text, packed) == 1, isMoveLetter(ch)) << "byte " << byte;
    const std::string around = "####\n#@.#\n####\n2(l" + std::string(1, ch) + ")\n";
    EXPECT_EQ(solutionsOf(around, packed) == 1, isMoveLetter(ch) || ch == '(') << "byte " << byte;
  }
}

// A stand-in level: writeBoard reads only the grid it is given.
class DrawnLevel : public c_SokobanLevel {
 public:
  void setBoard(const std::vector<std::string>&) override {}
  void transformSolution(std::string&, int) const override {}
};

TEST(CharacterSets, DrawnBoardCharactersReadBackAsTheirCells) {
  const BoardGrid grid = testsupport::gridPicture({"MMMMMMMMM", "M#$.*@+ M", "MMMMMMMMM"});
  for (const uint32_t options : {0u, board_options::kAlternativeLetters}) {
    c_StringStream out;
    writeBoard(DrawnLevel(), out, grid, options, 0, 0);
    const std::string row = out.text().substr(0, out.text().find('\r'));
    ASSERT_EQ(row.size(), 7u) << "options " << options;
    for (size_t column = 0; column < row.size(); ++column) {
      EXPECT_TRUE(holds(kBoardAlphabet, row[column])) << "'" << row[column] << "' with options " << options;
      EXPECT_EQ(cellOf(row[column]), grid.at(1, static_cast<int32_t>(column) + 1))
          << "'" << row[column] << "' with options " << options;
    }
  }
}

}  // namespace
