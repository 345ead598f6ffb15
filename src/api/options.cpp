// The command line's option spellings, read into Options.
#include <cstdint>
#include <string>

#include "characters/ascii_case.h"
#include "characters/digits.h"
#include "mirrorix/error.h"
#include "mirrorix/options.h"

namespace mirrorix {

using internal::equalsIgnoringAsciiCase;
using internal::isDigit;

namespace {

// Throws an Error whose message is `what` followed by the argument exactly as given, so each
// failure names the text that caused it.
[[noreturn]] void fail(std::string_view what, std::string_view argument) {
  throw Error(std::string(what).append(argument));
}

// A width is the leading run of digits, capped at kMaxWidth; it must be
// nonzero and nothing may follow it.
uint32_t widthOf(std::string_view argument) {
  // Skips the leading '-'. The caller only gets here when the option has at least two characters
  // and starts with a digit.
  const std::string_view option = argument.substr(1);
  uint64_t width = 0;
  size_t digits = 0;
  for (; digits < option.size() && isDigit(option[digits]); ++digits) {
    width = width * 10 + static_cast<uint64_t>(option[digits] - '0');
    // Capping inside the loop keeps the running value from overflowing however many digits follow;
    // "-99999999999999999999" ends at kMaxWidth.
    if (width > kMaxWidth) width = kMaxWidth;
  }
  // Zero ("-00") is rejected, as is anything after the digits ("-12x").
  if (width == 0 || digits != option.size()) fail("invalid solution size: ", argument);
  return static_cast<uint32_t>(width);
}

}  // namespace

// Tests the option text in a fixed order; the first match wins.
void applyArgument(Options& options, std::string_view argument) {
  // Every argument must start with '-'. The exact spellings are case-sensitive, except "group",
  // which matches in any case.
  if (!argument.starts_with('-')) fail("invalid parameter: ", argument);
  const std::string_view option = argument.substr(1);
  if (option == "rle") {
    options.boards = BoardPacking::packedDash;
  } else if (option == "RLE") {
    options.boards = BoardPacking::packedUnderscore;
  } else if (option == "sol") {
    options.solutions = SolutionPacking::packedLowerCase;
  } else if (option == "SOL") {
    options.solutions = SolutionPacking::packed;
  } else if (equalsIgnoringAsciiCase(option, "group")) {
    options.groups = true;
  } else if (option.size() == 1 && option[0] >= '0' && option[0] <= '8') {
    options.allEight = option[0] == '8';
    if (!options.allEight) options.symmetry = static_cast<Symmetry>(option[0] - '0');
  } else if (option.size() < 2 || !isDigit(option[0])) {
    fail("invalid parameter: ", argument);
  } else {
    // Two or more characters starting with a digit, such as "-40", set the solution line width.
    options.width = widthOf(argument);
  }
}

Options parseArguments(std::span<const std::string_view> arguments) {
  Options options;
  for (const std::string_view argument : arguments) applyArgument(options, argument);
  return options;
}

Options parseArguments(std::initializer_list<std::string_view> arguments) {
  return parseArguments(std::span<const std::string_view>(arguments.begin(), arguments.size()));
}

// Accepts only 0 to 7; 8 is the command line's all-eight option, not a symmetry.
Symmetry symmetryFromOption(int option) {
  if (option < 0 || option > 7) throw Error("invalid symmetry: " + std::to_string(option));
  return static_cast<Symmetry>(option);
}

}  // namespace mirrorix
