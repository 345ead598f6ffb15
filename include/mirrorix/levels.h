// The levels of a level file, read lazily one after the other: a level is a
// record with a board; its title, its rows, its size and its solutions are
// plain values. Lines are cut and read as the rewrite reads them (LF, CR LF
// or a lone CR; tabs expanded), so line numbers and rows match what the
// command line turns.
//
//   for (const mirrorix::Level& level : mirrorix::levels(text))
//     std::cout << level.title << ": " << level.width << " x " << level.height << '\n';
//
// Lifetimes: the range reuses one set of buffers from level to level, so
// every view a Level holds (title, rows, solutions) lives until the range
// moves on to the next level or is destroyed. Copy what must live longer.
// The range reads `text` as it goes: the text must outlive the range.
//
// Cost: one forward pass; once the buffers have grown to the largest level,
// reading a level allocates nothing. Memory beyond the text: the largest
// level's rows and solutions and one block of input.
//
// Thread safety: ranges share no state; each may be read on its own thread.
#pragma once

#include <cstdint>
#include <iterator>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "mirrorix/export.h"

namespace mirrorix {

struct Solution {
  // The moves as written: the move text of its lines joined, counts and
  // bracketed groups kept, blanks between moves removed.
  std::string_view text;
  // Plain moves: counts and groups expanded. A text that does not unpack
  // whole (a group left open at its end, or more than 16,777,216 moves) is
  // given as written: its digits and brackets are no moves.
  std::string_view moves;
  uint32_t firstLine;  // the line it begins on, counted from 1
};

struct Level {
  // The title a person reads (a list of levels shows it), per level:
  // - the first "Title:" line (any letter case, blanks around the ':')
  //   among the non-blank lines right below the board, up to the first
  //   blank line; an empty value counts;
  // - otherwise, from the nearest block of non-blank lines above the board
  //   (blank lines between allowed), unless the block begins right below
  //   the previous board (its notes) or holds the first line of a solution:
  //   the block's last "Title:" line, or, for a block of one line that is
  //   no "Key: value" line, that line without leading blanks and the ';',
  //   '\'' and ':' at its start ("; 12" gives "12");
  // - otherwise empty (a paragraph above a board is a note).
  std::string_view title;
  // The value of the "Title:" line the level's record holds: a "Title:" after
  // the board, or one between the previous board and this board's rows when
  // the rows come first (the format's record reading, kept for callers that
  // rely on it).
  std::string_view modelTitle;
  // The board's rows as read (tabs expanded, no line ends), from its first
  // row to its last; height rows can be fewer when rows at the top are floor.
  std::span<const std::string_view> rows;
  uint32_t width;   // columns of the drawn board: common indentation and trailing floor removed
  uint32_t height;  // rows of the drawn board
  std::span<const Solution> solutions;
  uint32_t firstLine;  // the board's first row, counted from 1
  uint32_t lastLine;   // the board's last row
};

// A lazy, single-pass range of the levels of a text; see levels().
class MIRRORIX_API LevelRange {
  struct State;

 public:
  explicit LevelRange(std::string_view text);
  // A temporary string would be gone before the range reads it.
  template <typename Text>
    requires std::is_same_v<std::remove_cvref_t<Text>, std::string> && (!std::is_lvalue_reference_v<Text>)
  explicit LevelRange(Text&& text) = delete;
  ~LevelRange();
  LevelRange(LevelRange&&) noexcept;
  LevelRange& operator=(LevelRange&&) noexcept;
  LevelRange(const LevelRange&) = delete;
  LevelRange& operator=(const LevelRange&) = delete;

  class iterator {
   public:
    using iterator_category = std::input_iterator_tag;
    using value_type = Level;
    using difference_type = std::ptrdiff_t;
    using pointer = const Level*;
    using reference = const Level&;

    iterator() = default;
    const Level& operator*() const;
    const Level* operator->() const { return &**this; }
    iterator& operator++();
    void operator++(int) { ++*this; }
    friend bool operator==(const iterator& it, std::default_sentinel_t) { return it.state_ == nullptr; }

   private:
    friend class LevelRange;
    explicit iterator(State* state) : state_(state) {}
    // The range's state, which stays where it is when the range is moved,
    // so that a loop goes on over a moved range. Null at the end.
    State* state_ = nullptr;
  };

  // The first call reads the first level; the range is single-pass, so a
  // later call gives an iterator at the level the range stands on.
  iterator begin();
  std::default_sentinel_t end() const { return {}; }

 private:
  static bool advance(State& state);
  std::unique_ptr<State> state_;
};

// The levels of `text`. Throws std::bad_alloc when a level does not fit in
// memory; never mirrorix::Error.
[[nodiscard]] MIRRORIX_API LevelRange levels(std::string_view text);

// A temporary string would be destroyed before the range reads it
// (`for (auto& l : levels(readFile(path)))`): refused at compile time. Keep
// the text in a variable that outlives the range.
template <typename Text>
  requires std::is_same_v<std::remove_cvref_t<Text>, std::string> && (!std::is_lvalue_reference_v<Text>)
LevelRange levels(Text&& text) = delete;

// A level that owns its texts, for callers who keep levels: the views of a
// Level live only until its range moves on, a copy of this lives as long as
// it is kept.
struct OwnedSolution {
  std::string text;
  std::string moves;
  uint32_t firstLine;
};
struct MIRRORIX_API OwnedLevel {
  explicit OwnedLevel(const Level& level);
  std::string title;
  std::string modelTitle;
  std::vector<std::string> rows;
  uint32_t width;
  uint32_t height;
  std::vector<OwnedSolution> solutions;
  uint32_t firstLine;
  uint32_t lastLine;
};

}  // namespace mirrorix
