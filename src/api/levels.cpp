// The level range: the level reader walking a text, with a sink that keeps
// each level's rows and solutions in buffers reused from level to level and
// follows the lines between boards for the display title.
#include "mirrorix/levels.h"

#include <algorithm>
#include <string>
#include <vector>

#include "api/display_title.h"
#include "geometry/board_shape.h"
#include "geometry/sqr_sokoban_level.h"
#include "level/level_reader.h"
#include "packing/move_text.h"

namespace mirrorix {

using internal::BoardRows;
using internal::BoardShape;
using internal::c_SokobanLevel;
using internal::c_SqrSokobanLevel;
using internal::DisplayTitles;
using internal::expandsToItself;
using internal::GridBuild;
using internal::LevelReader;
using internal::LevelSink;
using internal::measureBoard;
using internal::unpackMoves;
using internal::unpacksWhole;

namespace {

// A growing list of texts held back to back in one buffer; views into it
// are made once every text is in, as appending may move the buffer.
class TextList {
 public:
  void clear() {
    text_.clear();
    ends_.clear();
  }
  void add(std::string_view text) {
    text_.append(text);
    ends_.push_back(text_.size());
  }
  size_t size() const { return ends_.size(); }
  std::string_view operator[](size_t index) const {
    const size_t start = index == 0 ? 0 : ends_[index - 1];
    return std::string_view(text_).substr(start, ends_[index] - start);
  }

 private:
  std::string text_;
  std::vector<size_t> ends_;
};

// Gathers one level from what the reader hands on.
class LevelCollector final : public LevelSink {
 public:
  void startLevel() {
    hasBoard_ = false;
    rowViews_.clear();
    solutionTexts_.clear();
    solutionMoves_.clear();
    solutionPacked_.clear();
    solutionLines_.clear();
  }
  bool hasBoard() const { return hasBoard_; }

  void copyLine(std::string_view line) override { titles_.see(line); }

  void board(c_SokobanLevel&, const BoardRows& rows) override {
    hasBoard_ = true;
    // Views of the reader's rows: they stay until it starts the next level.
    for (size_t i = 0; i < rows.size(); ++i) rowViews_.push_back(rows.rawLine(i));
    const BoardShape shape = measureBoard(rows.size(), [&rows](size_t i) { return rows.row(i); });
    width_ = static_cast<uint32_t>(shape.columns);
    height_ = static_cast<uint32_t>(shape.empty() ? 0 : shape.last - shape.first);
    titles_.boardFound();
  }

  void solution(c_SokobanLevel& level, std::string_view, std::string& moves) override {
    titles_.seeSolutionLine();
    // `moves` is one of the record's solutions; its line stands beside it.
    const auto index = static_cast<size_t>(&moves - level.solutions.data());
    solutionTexts_.add(moves);
    // Moves without counts or groups are their own plain moves: kept once.
    // So is a text that does not unpack whole (see Solution::moves).
    const bool packed = !expandsToItself(moves) && unpacksWhole(moves);
    if (packed) {
      unpacked_.clear();
      static_cast<void>(internal::unpackMoves(moves, unpacked_));  // whole: checked above
      solutionMoves_.add(unpacked_);
    }
    solutionPacked_.push_back(packed);
    solutionLines_.push_back(level.solutionLines[index]);
  }

  // Fills `level` with views into the buffers and `record`.
  void describe(const c_SokobanLevel& record, Level& level) {
    solutions_.assign(solutionTexts_.size(), {});
    for (size_t i = 0, unpacked = 0; i < solutions_.size(); ++i) {
      const std::string_view text = solutionTexts_[i];
      const std::string_view moves = solutionPacked_[i] ? solutionMoves_[unpacked++] : text;
      solutions_[i] = {.text = text, .moves = moves, .firstLine = solutionLines_[i]};
    }
    level.title = titles_.title();
    level.modelTitle = record.title;
    level.rows = rowViews_;
    level.width = width_;
    level.height = height_;
    level.solutions = solutions_;
    level.firstLine = record.boardFirstLine;
    level.lastLine = record.boardLastLine;
  }

 private:
  bool hasBoard_ = false;
  uint32_t width_ = 0;
  uint32_t height_ = 0;
  TextList solutionTexts_;
  TextList solutionMoves_;  // of the solutions with counts or groups only
  std::vector<bool> solutionPacked_;
  std::vector<uint32_t> solutionLines_;
  std::string unpacked_;
  DisplayTitles titles_;
  std::vector<std::string_view> rowViews_;
  std::vector<Solution> solutions_;
};

}  // namespace

struct LevelRange::State {
  explicit State(std::string_view text) : reader(text, record, fileRecord, {.gridBuild = GridBuild::bySink}) {
    static_cast<void>(reader.takeByteOrderMark());
  }
  c_SqrSokobanLevel record;
  c_SqrSokobanLevel fileRecord;
  LevelReader reader;
  LevelCollector collector;
  Level level{};
  bool started = false;  // begin() has read the first level
  bool ended = false;    // no level is left
};

LevelRange::LevelRange(std::string_view text) : state_(std::make_unique<State>(text)) {}
LevelRange::~LevelRange() = default;
LevelRange::LevelRange(LevelRange&&) noexcept = default;
LevelRange& LevelRange::operator=(LevelRange&&) noexcept = default;

bool LevelRange::advance(State& state) {
  if (state.ended) return false;
  for (;;) {
    state.collector.startLevel();
    if (!state.reader.readLevel(state.collector)) {
      state.ended = true;
      return false;
    }
    if (!state.collector.hasBoard()) continue;  // only records with a board are levels
    state.collector.describe(state.record, state.level);
    return true;
  }
}

LevelRange::iterator LevelRange::begin() {
  if (!state_) return iterator(nullptr);  // moved from
  if (!state_->started) {
    state_->started = true;
    static_cast<void>(advance(*state_));
  }
  return iterator(state_->ended ? nullptr : state_.get());
}

const Level& LevelRange::iterator::operator*() const { return state_->level; }

LevelRange::iterator& LevelRange::iterator::operator++() {
  if (!advance(*state_)) state_ = nullptr;
  return *this;
}

LevelRange levels(std::string_view text) { return LevelRange(text); }

OwnedLevel::OwnedLevel(const Level& level)
    : title(level.title),
      modelTitle(level.modelTitle),
      rows(level.rows.begin(), level.rows.end()),
      width(level.width),
      height(level.height),
      firstLine(level.firstLine),
      lastLine(level.lastLine) {
  solutions.reserve(level.solutions.size());
  for (const Solution& solution : level.solutions) {
    solutions.push_back({std::string(solution.text), std::string(solution.moves), solution.firstLine});
  }
}

}  // namespace mirrorix
