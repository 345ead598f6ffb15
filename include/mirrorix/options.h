// What a rewrite does to a file: the symmetry (or all eight), how boards and
// solutions are written, and where solutions are split. The fields are plain
// values; parseArguments and applyArgument read them from the command
// line's spelling, left to right, with the command line's messages.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>

#include "mirrorix/export.h"
#include "mirrorix/symmetry.h"

namespace mirrorix {

// How boards are written: drawn row by row (the default), or run-length
// packed on one line with floor as '-' (`-rle`) or as '_' (`-RLE`).
enum class BoardPacking : uint8_t { drawn, packedDash, packedUnderscore };

// How solutions are written: as they stand (unpacked), run-length packed
// (`-SOL`), or packed and in lower case (`-sol`).
enum class SolutionPacking : uint8_t { asWritten, packed, packedLowerCase };

// The name of each choice, by its value, spelled as its enumerator: the
// names the Python and JavaScript bindings take for them, in their own
// letter case.
inline constexpr std::array<std::string_view, 3> kBoardPackingNames = {"drawn", "packedDash", "packedUnderscore"};
inline constexpr std::array<std::string_view, 3> kSolutionPackingNames = {"asWritten", "packed", "packedLowerCase"};

// Whether packed boards and packed solutions get bracketed groups (`-group`):
// a sequence that repeats right after itself becomes count and group.
enum class Groups : uint8_t { no, yes };

// The largest solution width; wider widths given as text are taken as this.
inline constexpr uint32_t kMaxWidth = 2147483647;

struct Options {
  Symmetry symmetry = Symmetry::identity;  // boards and solutions turn by it
  // Every board written eight times (kAllSymmetries order, each copy followed
  // by an empty line) and solutions written untransformed; `symmetry` is
  // then not used.
  bool allEight = false;
  BoardPacking boards = BoardPacking::drawn;
  SolutionPacking solutions = SolutionPacking::asWritten;
  bool groups = false;  // bracketed groups in packed boards and packed solutions
  // Solutions split into lines of at most this many characters (0: no
  // split); at most kMaxWidth (a larger width counts as kMaxWidth).
  uint32_t width = 0;

  friend bool operator==(const Options&, const Options&) = default;
};

// Applies one option as the command line spells it (`-5`, `-8`, `-rle`,
// `-RLE`, `-sol`, `-SOL`, `-group` in any case, `-NUMBER` of two or more
// digits) on top of `options`: only the fields it names change, as on the
// command line. Throws mirrorix::Error with the command line's message:
// "invalid parameter: ARG" for anything else (file names included),
// "invalid solution size: ARG" for a width of 0 or with trailing text.
MIRRORIX_API void applyArgument(Options& options, std::string_view argument);

// Default Options with `arguments` applied left to right.
//   const Options options = parseArguments({"-5", "-rle", "-sol"});
[[nodiscard]] MIRRORIX_API Options parseArguments(std::span<const std::string_view> arguments);
[[nodiscard]] MIRRORIX_API Options parseArguments(std::initializer_list<std::string_view> arguments);

}  // namespace mirrorix
