// Bracket group packing: a sequence of tokens that repeats directly after
// itself becomes <count>(<sequence>), searched greedily, short windows first,
// first repetition from the left. The search stops before its next pass once
// more than 1000 ms have passed, so its result can depend on the clock.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace mirrorix::internal {

// A millisecond tick counter that wraps at 2^32.
using TickCounter = uint32_t (*)();

// Position of the token after the one starting at `position`: digits, then one
// character or a bracketed group up to its matching ')'.
// At or past the end of the text, the text's length.
[[nodiscard]] size_t nextToken(const std::string& text, size_t position);

// What one search did. A window size at which no `n` tokens are directly
// followed by enough copies of themselves to be worth a group cannot pack,
// so its pass is not run: the search goes on as if that pass had run and
// packed nothing. The benchmarks report these counts; the tool ignores them.
struct GroupSearchCounts {
  size_t passesRun = 0;      // passes run, each after a clock reading
  size_t passesPacking = 0;  // of those, the passes that packed at least once
  size_t passesSkipped = 0;  // passes of the step-by-step search left out
};

// Packs repeated groups of `text` in place, timed by the platform tick counter.
void packGroups(std::string& text);
// The same with an injected clock, so tests can reproduce the time budget.
// The clock is read once at the start and once before each pass that runs.
GroupSearchCounts packGroups(std::string& text, TickCounter ticks);

inline constexpr uint32_t kGroupPackingBudgetMs = 1000;

}  // namespace mirrorix::internal
