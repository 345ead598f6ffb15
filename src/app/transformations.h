// The transformation numbers of the command line: 0 to 7 name one symmetry
// of the square each, 8 asks for all eight in turn. This is the one place
// that says what 8 means for boards and for solutions.
#pragma once

inline constexpr int kAllTransformations = 8;

// The transformations a board is written under, `first` to `last`: the one
// asked for, or 0 to 7 in this order for kAllTransformations.
struct TransformationRange {
  int first;
  int last;
};
constexpr TransformationRange boardTransformations(int transformation) {
  if (transformation == kAllTransformations) return {0, kAllTransformations - 1};
  return {transformation, transformation};
}

// The transformation applied to a level's solutions: under
// kAllTransformations they are written once, as they stand.
constexpr int solutionTransformation(int transformation) {
  return transformation == kAllTransformations ? 0 : transformation;
}
