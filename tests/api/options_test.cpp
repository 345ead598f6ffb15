// The command line's option spellings read into Options, left to right,
// and the messages of bad ones.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mirrorix/mirrorix.h"

namespace {

using mirrorix::BoardPacking;
using mirrorix::Options;
using mirrorix::SolutionPacking;
using mirrorix::Symmetry;

// Options read as state, left to right: a later option overwrites the field an earlier one set. So
// in "-70", "-05" the width ends as 5, and a leading zero is accepted. In "-3", "-8", "-2" the
// final symmetry number leaves allEight false, while "-6", "-8" keeps both. A width past 32 bits
// (4294967306 would wrap to 10) or past 64 bits is expected to give kMaxWidth, not a wrapped
// value.
TEST(ParseArguments, ReadsOptionsAsStateLeftToRight) {
  const struct {
    std::vector<std::string_view> args;
    Options want;
  } cases[] = {
      {{}, Options{}},
      {{"-5", "-rle", "-sol"},
       {.symmetry = Symmetry::rotateLeft, .boards = BoardPacking::packedDash, .solutions = SolutionPacking::packedLowerCase}},
      {{"-8"}, {.allEight = true}},
      {{"-3", "-8", "-2"}, {.symmetry = Symmetry::flipLeftRight}},
      {{"-6", "-8"}, {.symmetry = Symmetry::rotateRight, .allEight = true}},
      {{"-sol", "-SOL"}, {.solutions = SolutionPacking::packed}},
      {{"-rle", "-RLE"}, {.boards = BoardPacking::packedUnderscore}},
      {{"-GrOuP", "-70", "-05"}, {.groups = true, .width = 5}},
      {{"-4294967306"}, {.width = mirrorix::kMaxWidth}},
      {{"-99999999999999999999999"}, {.width = mirrorix::kMaxWidth}},
  };
  for (const auto& c : cases) {
    // The first argument is printed so a failing case can be told apart; the empty case prints
    // nothing.
    EXPECT_EQ(mirrorix::parseArguments(c.args), c.want) << (c.args.empty() ? "" : c.args.front());
  }
}

// Each bad argument comes after a valid "-5", so the message must name the bad argument itself.
// Unknown spellings give "invalid parameter"; a dash and digits that are not a usable width, such
// as "-00" or "-12x", give "invalid solution size".
TEST(ParseArguments, BadArgumentsThrowTheCommandLinesMessage) {
  const struct {
    const char* arg;
    const char* message;
  } cases[] = {
      {"-9", "invalid parameter: -9"},          {"-Rle", "invalid parameter: -Rle"},
      {"-", "invalid parameter: -"},            {"level.txt", "invalid parameter: level.txt"},
      {"-00", "invalid solution size: -00"},    {"-12x", "invalid solution size: -12x"},
  };
  for (const auto& c : cases) {
    try {
      // ADD_FAILURE is reached only when parseArguments returns instead of throwing.
      static_cast<void>(mirrorix::parseArguments({"-5", c.arg}));
      ADD_FAILURE() << c.arg << " was accepted";
    } catch (const mirrorix::Error& error) {
      EXPECT_STREQ(error.what(), c.message);
    }
  }
}

// applyArgument changes an existing Options in place, so fields that "-SOL" does not name keep the
// values set before it.
TEST(ApplyArgument, ChangesOnlyTheFieldsTheOptionNames) {
  Options options{.symmetry = Symmetry::transpose, .boards = BoardPacking::packedDash, .width = 12};
  mirrorix::applyArgument(options, "-SOL");
  EXPECT_EQ(options, (Options{.symmetry = Symmetry::transpose,
                              .boards = BoardPacking::packedDash,
                              .solutions = SolutionPacking::packed,
                              .width = 12}));
  // The rejected argument must leave options exactly as the accepted "-SOL" left it.
  EXPECT_THROW(mirrorix::applyArgument(options, "-x"), mirrorix::Error);
  EXPECT_EQ(options.solutions, SolutionPacking::packed);  // a bad argument changes nothing
}

}  // namespace
