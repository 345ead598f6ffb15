// What the options' symmetry means for boards and for solutions: one
// symmetry, or with `allEight` every board eight times and the solutions as
// they stand. The one place that says what "all eight" means.
#pragma once

#include <span>

#include "mirrorix/options.h"

namespace mirrorix::internal {

// The symmetries a board is written under, in this order.
inline std::span<const mirrorix::Symmetry> boardSymmetries(const mirrorix::Options& options) {
  if (options.allEight) return mirrorix::kAllSymmetries;
  return {&mirrorix::kAllSymmetries[static_cast<size_t>(options.symmetry)], 1};
}

// The symmetry applied to a level's solutions: under allEight they are
// written once, as they stand.
constexpr mirrorix::Symmetry solutionSymmetry(const mirrorix::Options& options) {
  return options.allEight ? mirrorix::Symmetry::identity : options.symmetry;
}

}  // namespace mirrorix::internal
