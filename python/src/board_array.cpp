#include "board_array.h"

#include <cstdint>
#include <cstring>
#include <string_view>

#include "level_text.h"
#include "mirrorix/mirrorix.h"
#include "python_values.h"

namespace mirrorix_python {

// How each symmetry turns a grid, as the library defines it: the axes
// swapped (transposed first), then the rows (y) and the columns (x) reversed
// where their sign is negative.
struct Turn {
  bool transpose;
  bool reverseRows;
  bool reverseColumns;
};
Turn turnOf(mirrorix::Symmetry symmetry) {
  const mirrorix::detail::AxisMap map = mirrorix::detail::axisMap(symmetry);
  return {map.swap, map.ySign < 0, map.xSign < 0};
}

// The drawn boards of a file, unturned, back to back.
struct DrawnBoards {
  struct Board {
    size_t offset;  // of its first cell in `cells`
    size_t height;
    size_t width;
    uint32_t firstLine;
  };
  Block cells;
  std::vector<Board> boards;
  size_t maxHeight = 0;
  size_t maxWidth = 0;
};

// Whether every byte of `row` is one of the letters the command line draws,
// space included: all of them lie in 0x20 to 0x5f, and a bit mask over that
// range checks a byte without a branch.
bool holdsDrawnLettersOnly(std::string_view row) {
  constexpr uint64_t kLetters = [] {
    uint64_t letters = 0;
    for (const char ch : std::string_view("# .$*@+")) letters |= uint64_t{1} << (ch - 0x20);
    return letters;
  }();
  bool only = true;
  for (const char ch : row) {
    const unsigned offset = static_cast<unsigned char>(ch) - 0x20U;
    only &= offset < 64 && ((kLetters >> (offset & 63U)) & 1U) != 0;
  }
  return only;
}

// Draws the board of `level` at the end of `drawn` without transformBoard,
// for the common case that transformBoard would only cut: rows of the drawn
// letters and spaces alone, each with a letter. Then the board is the rows'
// letters with the common indentation cut off, padded with spaces to the
// longest row; its size is checked against the level's. False, drawing
// nothing, when the board is not of that kind.
bool drawPlainBoard(const mirrorix::Level& level, DrawnBoards& drawn) {
  if (level.rows.size() != level.height || level.rows.empty()) return false;
  size_t indentation = std::numeric_limits<size_t>::max();
  size_t end = 0;
  for (const std::string_view row : level.rows) {
    const size_t first = row.find_first_not_of(' ');
    if (first == std::string_view::npos || !holdsDrawnLettersOnly(row)) return false;
    indentation = std::min(indentation, first);
    end = std::max(end, row.find_last_not_of(' ') + 1);
  }
  const size_t width = end - indentation;
  if (width != level.width) return false;
  drawn.boards.push_back({drawn.cells.size(), level.rows.size(), width, level.firstLine});
  char* out = drawn.cells.room(level.rows.size() * width);
  for (const std::string_view row : level.rows) {
    const size_t length = std::min(row.size(), end) - indentation;
    std::memcpy(out, row.data() + indentation, length);
    std::memset(out + length, ' ', width - length);
    out += width;
  }
  drawn.cells.commit(level.rows.size() * width);
  return true;
}

// Draws the board of `level` with transformBoard at the end of `drawn`, with
// floor as a space in every row (a row of floor alone is drawn beginning
// with '-').
void drawBoard(const mirrorix::Level& level, DrawnBoards& drawn) {
  const std::vector<std::string> rows = mirrorix::transformBoard(level.rows, mirrorix::Symmetry::identity);
  const size_t width = rows.empty() ? 0 : rows.front().size();
  drawn.boards.push_back({drawn.cells.size(), rows.size(), width, level.firstLine});
  for (const std::string& row : rows) {
    char* out = drawn.cells.room(width);
    const size_t length = std::min(row.size(), width);
    std::replace_copy(row.data(), row.data() + length, out, '-', ' ');
    std::memset(out + length, ' ', width - length);
    drawn.cells.commit(width);
  }
}

// Every board of `text` as transformBoard draws it.
void drawBoards(std::string_view text, DrawnBoards& drawn) {
  // Boards take about as many cells as their text takes bytes (Boxoban:
  // 100 cells in 117 bytes); room for that at once spares copies as they grow.
  drawn.cells.reserve(text.size());
  drawn.boards.reserve(text.size() / 128);
  for (const mirrorix::Level& level : mirrorix::levels(text)) {
    if (!drawPlainBoard(level, drawn)) drawBoard(level, drawn);
    drawn.maxHeight = std::max(drawn.maxHeight, drawn.boards.back().height);
    drawn.maxWidth = std::max(drawn.maxWidth, drawn.boards.back().width);
  }
}

// a * b, or std::bad_alloc when it does not fit in a size_t.
size_t timesOrNoMemory(size_t a, size_t b) {
  if (b != 0 && a > std::numeric_limits<size_t>::max() / b) throw std::bad_alloc();
  return a * b;
}

// Writes `board` turned by `symmetry` into the height x width block `out`,
// padded with spaces at the bottom and right.
void writeTurned(const DrawnBoards& drawn, const DrawnBoards::Board& board, mirrorix::Symmetry symmetry,
                 uint8_t* out, size_t height, size_t width) {
  const Turn turn = turnOf(symmetry);
  const size_t turnedHeight = turn.transpose ? board.width : board.height;
  const size_t turnedWidth = turn.transpose ? board.height : board.width;
  const auto* cells = reinterpret_cast<const uint8_t*>(drawn.cells.data() + board.offset);
  for (size_t row = 0; row < turnedHeight; ++row) {
    uint8_t* line = out + row * width;
    const size_t from = turn.reverseRows ? turnedHeight - 1 - row : row;
    if (!turn.transpose) {
      const uint8_t* source = cells + from * board.width;
      if (turn.reverseColumns) {
        std::reverse_copy(source, source + board.width, line);
      } else {
        std::memcpy(line, source, board.width);
      }
    } else {
      // Row `from` of the transposed board is column `from` of the board.
      for (size_t column = 0; column < turnedWidth; ++column) {
        const size_t fromColumn = turn.reverseColumns ? turnedWidth - 1 - column : column;
        line[column] = cells[fromColumn * board.width + from];
      }
    }
    std::memset(line + turnedWidth, ' ', width - turnedWidth);
  }
  std::memset(out + turnedHeight * width, ' ', (height - turnedHeight) * width);
}

std::unique_ptr<BoardArray> boards(const py::object& data, const py::object& symmetries, const py::object& pad) {
  std::vector<mirrorix::Symmetry> turns;
  bool oneSymmetry = true;
  if (symmetries.is_none()) {
    turns.push_back(mirrorix::Symmetry::identity);
  } else if (isInteger(symmetries) && !PySequence_Check(symmetries.ptr())) {  // a numpy array is a list
    turns.push_back(symmetryFrom(symmetries));
  } else {
    oneSymmetry = false;
    for (const py::handle symmetry : py::iter(symmetries)) turns.push_back(symmetryFrom(symmetry));
  }
  bool padded = false;
  size_t padHeight = 0;
  size_t padWidth = 0;
  if (!pad.is_none()) {
    if (!PySequence_Check(pad.ptr()) || PyUnicode_Check(pad.ptr()) || PySequence_Size(pad.ptr()) != 2) {
      PyErr_Clear();
      throw py::type_error("pad is (height, width)");
    }
    const auto size = py::reinterpret_borrow<py::sequence>(pad);
    const auto extent = [](py::handle number) {
      const Py_ssize_t value = PyNumber_AsSsize_t(number.ptr(), PyExc_OverflowError);
      if (value == -1 && PyErr_Occurred()) throw py::error_already_set();
      return value;
    };
    const Py_ssize_t height = extent(size[0]);
    const Py_ssize_t width = extent(size[1]);
    if (height < 0 || width < 0) throw py::value_error("pad is (height, width), neither below 0");
    padded = true;
    padHeight = static_cast<size_t>(height);
    padWidth = static_cast<size_t>(width);
  }
  const std::unique_ptr<Text> text = Text::of(data);

  std::unique_ptr<BoardArray> array;
  uint32_t tooLargeLine = 0;  // the first line of a board larger than `pad`
  {
    py::gil_scoped_release release;
    DrawnBoards drawn;
    drawBoards(text->view(), drawn);
    const bool anyTranspose = std::any_of(turns.begin(), turns.end(), mirrorix::swapsWidthAndHeight);
    size_t height = drawn.maxHeight;
    size_t width = drawn.maxWidth;
    if (anyTranspose) height = width = std::max(height, width);
    if (padded) {
      // Each board must fit as every symmetry of the list turns it.
      const bool anyStraight = !std::all_of(turns.begin(), turns.end(), mirrorix::swapsWidthAndHeight);
      for (const DrawnBoards::Board& board : drawn.boards) {
        const bool fitsStraight = board.height <= padHeight && board.width <= padWidth;
        const bool fitsTurned = board.width <= padHeight && board.height <= padWidth;
        if ((anyStraight && !fitsStraight) || (anyTranspose && !fitsTurned)) {
          tooLargeLine = board.firstLine;
          break;
        }
      }
      height = padHeight;
      width = padWidth;
    }
    if (tooLargeLine == 0) {
      const size_t levels = drawn.boards.size();
      const size_t boardSize = timesOrNoMemory(height, width);
      const size_t size = timesOrNoMemory(timesOrNoMemory(turns.size(), levels), boardSize);
      std::vector<py::ssize_t> shape;
      if (!oneSymmetry) shape.push_back(static_cast<py::ssize_t>(turns.size()));
      for (const size_t extent : {levels, height, width}) shape.push_back(static_cast<py::ssize_t>(extent));
      // The boards as drawn are the block already when they are all of its
      // size and are asked for unturned, as Boxoban's are.
      const bool drawnAsAsked =
          turns.size() == 1 && turns.front() == mirrorix::Symmetry::identity &&
          std::all_of(drawn.boards.begin(), drawn.boards.end(), [&](const DrawnBoards::Board& board) {
            return board.height == height && board.width == width;
          });
      if (drawnAsAsked) {
        array = std::make_unique<BoardArray>(std::move(shape), std::move(drawn.cells));
      } else {
        array = std::make_unique<BoardArray>(std::move(shape), size);
        uint8_t* out = array->data();
        for (const mirrorix::Symmetry symmetry : turns) {
          for (const DrawnBoards::Board& board : drawn.boards) {
            writeTurned(drawn, board, symmetry, out, height, width);
            out += boardSize;
          }
        }
      }
    }
  }
  if (tooLargeLine != 0) {
    raiseError(py::str("pad ({}, {}) is smaller than the board on line {}").format(padHeight, padWidth, tooLargeLine));
  }
  return array;
}

}  // namespace mirrorix_python
