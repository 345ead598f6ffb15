// Bracket group packing: a sequence of tokens that repeats directly after
// itself becomes <count>(<sequence>), searched greedily, short windows first,
// first repetition from the left. The search stops before its next pass once
// more than 1000 ms have passed, so its result can depend on the clock.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// A millisecond tick counter that wraps at 2^32.
using TickCounter = uint32_t (*)();

// Position of the token after the one starting at `position`: digits, then one
// character or a bracketed group up to its matching ')'.
size_t nextToken(const std::string& text, size_t position);

// Packs repeated groups of `text` in place, timed by the platform tick counter.
void packGroups(std::string& text);
// The same with an injected clock, so tests can reproduce the time budget.
void packGroups(std::string& text, TickCounter ticks);

inline constexpr uint32_t kGroupPackingBudgetMs = 1000;
