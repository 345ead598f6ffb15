// writeBoard: the framed, numbered and debug forms of a drawn board (see
// board_writer.h). Options 0 is drawBoardRows itself.
#include "extras/board_writer.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "extras/formatted_output.h"
#include "level/board_drawing.h"
#include "level/sokoban_level.h"
#include "stream/stream.h"

namespace mirrorix::internal {

namespace {

using namespace board_options;

// The debug letters show the wall codes 27 to 31 (31 is the margin) and the
// cell value 1 apart from ordinary walls and floor.
constexpr CellLetters makeWriterLetters(bool alternative, bool debug) {
  CellLetters map = makeCellLetters(alternative);
  if (debug) {
    constexpr char kWallCodes[] = "DF-=W";
    for (unsigned cell = 27; cell <= 31; ++cell) map[cell] = kWallCodes[cell - 27];
    map[1] = '%';
  }
  return map;
}

// Indexed by alternative letters (bit 1) and debug letters (bit 0).
constexpr std::array<CellLetters, 4> kWriterLetters = {
    makeWriterLetters(false, false), makeWriterLetters(false, true),
    makeWriterLetters(true, false), makeWriterLetters(true, true)};

// Field width of the board line numbers after the board.
constexpr int8_t kLineNumberWidth = 5;

char defaultSpace(uint32_t options) {
  if ((options & kRowSeparator) != 0) return '-';
  if ((options & kAlternativeLetters) != 0) return '_';
  return ' ';
}

size_t decimalDigits(size_t value) {
  size_t digits = 0;
  for (; value != 0; value /= 10) ++digits;
  return digits;
}

// Column labels A..Z, AA..ZZ, AAA.. for columns counted from 0.
std::string columnLetters(size_t column) {
  std::string letters;
  for (size_t rest = column + 1; rest != 0; rest = (rest - 1) / 26) {
    letters.insert(letters.begin(), static_cast<char>('A' + (rest - 1) % 26));
  }
  return letters;
}

// One call's drawing: the area, the frame and numbering choices, and the one
// line buffer in which every row (and frame line) is assembled.
class BoardDrawing {
 public:
  BoardDrawing(c_Stream& stream, const BoardGrid& grid, uint32_t options, char spaceChar)
      : stream_(stream), grid_(grid), options_(options) {
    const bool margin = (options & kWithMargin) != 0;
    origin_ = margin ? 0 : 1;
    const size_t inset = margin ? 0 : 2;
    gridWidth_ = grid.columnCount();
    columns_ = gridWidth_ > inset ? gridWidth_ - inset : 0;
    rows_ = grid.rowCount() > inset ? grid.rowCount() - inset : 0;
    slash_ = (options & kSlashFrame) != 0;
    hash_ = (options & kHashFrame) != 0;
    if ((options & (kDecimalColumns | kLetteredColumns)) != 0) labelWidth_ = decimalDigits(rows_) + 1;
    const CellLetters& letters = kWriterLetters[((options & kAlternativeLetters) != 0 ? 2u : 0u) |
                                                 ((options & kDebugLetters) != 0 ? 1u : 0u)];
    characters_ = &letters;
    const char space = spaceChar != 0 ? spaceChar : defaultSpace(options);
    if (space != ' ') {
      // Only the cells 0 to 15 carry none of the wall, box, player and goal bits.
      customLetters_ = letters;
      for (size_t cell = 0; cell < 16; ++cell) {
        if (customLetters_[cell] == ' ') customLetters_[cell] = space;
      }
      characters_ = &customLetters_;
    }
    // The tool's own drawing writes straight into the stream and needs the
    // line buffer only when the stream lends no room.
    if (!plainRows()) line_.assign(labelWidth_ + columns_ + 6, ' ');  // with room for CR LF
  }

  void draw() {
    writeTopFrame();
    if (labelWidth_ != 0) writeColumnHeaders();
    writeRows();
    writeBottomFrame();
  }

 private:
  // The frame spans the label area too, so numbering stays inside it.
  size_t frameLength() const { return labelWidth_ + columns_ + 2; }

  void writeLine(size_t length) {
    stream_.write(std::string_view(line_.data(), length));
    stream_.newLine(1);
  }

  // `lead`, `fill` repeated frameLength() times, `trail` (0: none).
  void writeFrameLine(char lead, char fill, char trail) {
    size_t length = 0;
    if (lead != 0) line_[length++] = lead;
    for (size_t i = 0; i < frameLength(); ++i) line_[length++] = fill;
    if (trail != 0) line_[length++] = trail;
    writeLine(length);
  }

  void writeTopFrame() {
    if (slash_) writeFrameLine(' ', '_', 0);
    if (slash_) writeFrameLine('/', hash_ ? '#' : ' ', '\\');
    else if (hash_) writeFrameLine(0, '#', 0);
  }

  void writeBottomFrame() {
    if (hash_) {
      if (slash_) writeFrameLine(' ', '#', ' ');
      else writeFrameLine(0, '#', 0);
    }
    if (slash_) writeFrameLine('\\', '_', '/');
  }

  // Frame characters before a row: `|` (slash frame), then `#` (hash frame)
  // or a space (slash frame alone). Returns where the label starts.
  size_t openRow() {
    size_t at = 0;
    if (slash_) line_[at++] = '|';
    if (hash_) line_[at++] = '#';
    else if (slash_) line_[at++] = ' ';
    return at;
  }

  // The same frame characters mirrored after the cells. Returns the length.
  size_t closeRow(size_t at) {
    if (hash_) line_[at++] = '#';
    else if (slash_) line_[at++] = ' ';
    if (slash_) line_[at++] = '|';
    return at;
  }

  // The row number right-aligned in labelWidth_ - 1 characters, then a space.
  void putRowLabel(size_t at, size_t number) {
    size_t position = at + labelWidth_ - 1;
    line_[position] = ' ';
    do {
      line_[--position] = static_cast<char>('0' + number % 10);
      number /= 10;
    } while (number != 0);
    while (position > at) line_[--position] = ' ';
  }

  void writeColumnHeaders() {
    if ((options_ & kDecimalColumns) != 0) {
      // One line per decimal digit of the column count, most significant first.
      size_t weight = 1;
      for (size_t digits = decimalDigits(columns_); digits > 1; --digits) weight *= 10;
      for (; weight != 0 && columns_ != 0; weight /= 10) {
        writeHeaderLine([weight](size_t column) {
          const size_t number = column + 1;
          return number < weight ? ' ' : static_cast<char>('0' + (number / weight) % 10);
        });
      }
      return;
    }
    // Lettered columns count from 0; one column needs no header.
    if (columns_ <= 1) return;
    const size_t lines = columnLetters(columns_ - 1).size();
    for (size_t line = 0; line < lines; ++line) {
      writeHeaderLine([line, lines](size_t column) {
        const std::string letters = columnLetters(column);
        const size_t blank = lines - letters.size();  // labels are right-aligned
        return line < blank ? ' ' : letters[line - blank];
      });
    }
  }

  template <typename ColumnCharacter>
  void writeHeaderLine(ColumnCharacter character) {
    size_t at = openRow();
    for (size_t i = 0; i < labelWidth_; ++i) line_[at++] = ' ';
    for (size_t column = 0; column < columns_; ++column) line_[at++] = character(column);
    writeLine(closeRow(at));
  }

  // Rows alone, CR LF after each: the plain drawing.
  bool plainRows() const {
    return (options_ & kRowSeparator) == 0 && !slash_ && !hash_ && labelWidth_ == 0;
  }

  void writeRows() {
    if (plainRows()) {
      drawBoardRows(stream_, grid_, *characters_,
                    origin_ == 0 ? GridArea::withMargin : GridArea::inner);
      return;
    }
    const bool separated = (options_ & kRowSeparator) != 0;
    for (size_t row = 0; row < rows_; ++row) {
      size_t at = openRow();
      if (labelWidth_ != 0) {
        putRowLabel(at, row + 1);
        at += labelWidth_;
      }
      const size_t firstCell = at;
      const uint8_t* cells = grid_.cells.data() + (origin_ + row) * gridWidth_ + origin_;
      // Locals, so that the byte stores cannot make the compiler reload them.
      char* out = line_.data() + at;
      const char* map = characters_->data();
      const size_t columns = columns_;
      for (size_t column = 0; column < columns; ++column) out[column] = map[cells[column]];
      at += columns;
      if (!hash_) markBlankRow(line_.data() + firstCell, columns);
      size_t length = closeRow(at);
      if (separated && row != 0) putChar(stream_, '|', 1);
      if (!separated) {  // the line end goes out with the row: one write per row
        line_[length++] = '\r';
        line_[length++] = '\n';
      }
      stream_.write(std::string_view(line_.data(), length));
    }
  }

  c_Stream& stream_;
  const BoardGrid& grid_;
  uint32_t options_;
  size_t origin_ = 1;      // grid row and column of the first drawn cell
  size_t gridWidth_ = 0;
  size_t columns_ = 0;     // cells drawn per row
  size_t rows_ = 0;        // rows drawn
  size_t labelWidth_ = 0;  // row label area, 0 without numbering
  bool slash_ = false;
  bool hash_ = false;
  const CellLetters* characters_ = nullptr;  // cell value to letter
  CellLetters customLetters_{};      // a copy, when floor is not a space
  std::string line_;
};

void writeText(c_Stream& stream, const char* key, const std::string& value) {
  putStr(stream, key);
  stream.write(value);
  stream.newLine(1);
}

void writeHeaderValues(c_Stream& stream, const c_SokobanLevel& level) {
  if (!level.title.empty()) writeText(stream, "Title: ", level.title);
  if (!level.author.empty()) writeText(stream, "Author: ", level.author);
  if (!level.collection.empty()) writeText(stream, "Collection: ", level.collection);
  if (level.mouseFlag == MouseSetting::off) {
    putStr(stream, "Mouse: OFF");
    stream.newLine(1);
  }
}

void writeLineNumbers(c_Stream& stream, const c_SokobanLevel& level) {
  stream.newLine(1);
  putStr(stream, "Start line: ");
  putDecimal(stream, level.boardFirstLine, kLineNumberWidth);
  stream.newLine(1);
  putStr(stream, "End line:   ");
  putDecimal(stream, level.boardLastLine, kLineNumberWidth);
  stream.newLine(1);
}

// A grid without cells, or with fewer than its size promises, is no board.
bool hasBoard(const BoardGrid& grid) {
  return !grid.empty() && grid.cells.size() >= grid.columnCount() * grid.rowCount();
}

}  // namespace

void writeBoard(const c_SokobanLevel& level, c_Stream& stream, const BoardGrid& grid, uint32_t options,
                int32_t levelNumber, char spaceChar) {
  if (!hasBoard(grid)) {
    putStr(stream, "*** Empty level");
    stream.newLine(1);
    return;
  }
  if (levelNumber < 0) {
    // The magnitude is taken as unsigned so that the most negative number has one too.
    putStr(stream, "; Level ");
    putDecimal(stream, 0u - static_cast<uint32_t>(levelNumber));
    stream.newLine(1);
  }
  if ((options & kNoBoard) == 0) BoardDrawing(stream, grid, options, spaceChar).draw();
  if (levelNumber > 0) {
    putStr(stream, "; Level ");
    putDecimal(stream, levelNumber);
    stream.newLine(1);
  }
  if ((options & kHeaderValues) != 0) writeHeaderValues(stream, level);
  if ((options & kLineNumbers) != 0) writeLineNumbers(stream, level);
}

}  // namespace mirrorix::internal
