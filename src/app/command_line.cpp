#include "app/command_line.h"

#include <cstdint>
#include <cstring>
#include <new>
#include <ostream>
#include <string>
#include <string_view>

#include "app/options.h"
#include "app/rewrite_file.h"
#include "characters/ascii_case.h"
#include "characters/digits.h"
#include "platform/file_api.h"
#include "stream/file_stream.h"

namespace {

constexpr const char* kBanner = "Sokoban transformation. v1.05 - Mirrorix level file rewriter";

constexpr const char* kUsage[] = {
    "usage: Mirrorix [-rle] [-group] [-0..8] [-number] filename",
    " -RLE      - RLE pack level using _ for space",
    " -rle      - RLE pack level using - for space",
    " -SOL      - RLE pack solutions",
    " -sol      - RLE pack (and lowercase) solutions",
    " -group    - use groups when RLE packing (i.e. use brackets with RLE)",
    " -<number> - max size of solution per line to be split (where number is >= 10)",
    " possible transformations:",
    " -0      -   no change",
    " -1      -   Horizontal flip",
    " -2      -   Vertical flip",
    " -3      -   rotate 180 degrees",
    " -4      -   Diagonal flip \\",
    " -5      -   rotate 90 degrees Left",
    " -6      -   rotate 90 degrees Right",
    " -7      -   Diagonal flip /",
    (" -8      - apply all 8 transformations (so every level will appear 8 times, solution is not "
     "transformed"),
};

constexpr int kExitOk = 0;
constexpr int kExitFatal = 1;

// One run of the tool: the console, the standard-output stream and the
// option state. Every fatal message flushes what the rewritten files left in
// the output buffer first, so both outputs keep their order.
class Run {
 public:
  explicit Run(std::ostream& console) : console_(console) {}

  int execute(int argc, const char* const* argv) {
    say(kBanner);
    if (argc <= 1) {
      for (const char* line : kUsage) say(line);
      return kExitFatal;
    }
    const platform::FileHandle stdOut = platform::getStdOutputHandle();
    if (stdOut == platform::kInvalidHandle) return fatal("can't write to std out", "");
    out_.attach(stdOut, HandleOwnership::borrowed);

    for (int i = 1; i < argc; ++i) {
      const std::string_view argument = argv[i];
      const bool ok = argument.starts_with('-') ? applyOption(argument) : rewrite(argv[i]);
      if (!ok) return kExitFatal;
    }
    if (!out_.writeOutBuffer()) return fatal("can't write to std out", "");
    return kExitOk;
  }

 private:
  void say(std::string_view line) { console_ << line << std::endl; }

  int fatal(std::string_view what, std::string_view argument) {
    static_cast<void>(out_.writeOutBuffer());  // the run ends with this error either way
    console_ << "Fatal Error: " << what << argument << std::endl;
    return kExitFatal;
  }

  // Tests the option text in a fixed order; the first match wins.
  bool applyOption(std::string_view argument) {
    const std::string_view option = argument.substr(1);
    if (option == "rle") {
      options_.boardPacking = BoardPacking::dashFloor;
    } else if (option == "RLE") {
      options_.boardPacking = BoardPacking::underscoreFloor;
    } else if (option == "sol") {
      options_.packSolutions = options_.lowerSolutions = true;
    } else if (option == "SOL") {
      options_.packSolutions = true;
      options_.lowerSolutions = false;
    } else if (equalsIgnoringAsciiCase(option, "group")) {
      options_.useGroups = true;
    } else if (option.size() == 1 && option[0] >= '0' && option[0] <= '8') {
      options_.transformation = option[0] - '0';
    } else if (option.size() < 2 || !isDigit(option[0])) {
      fatal("invalid parameter: ", argument);
      return false;
    } else {
      return applyWidth(argument);
    }
    return true;
  }

  // A width is the leading run of digits, capped at 2147483647; it must be
  // nonzero and nothing may follow it.
  bool applyWidth(std::string_view argument) {
    const std::string_view option = argument.substr(1);
    int64_t width = 0;
    size_t digits = 0;
    for (; digits < option.size() && isDigit(option[digits]); ++digits) {
      width = width * 10 + (option[digits] - '0');
      if (width > INT32_MAX) width = INT32_MAX;
    }
    if (width == 0 || digits != option.size()) {
      fatal("invalid solution size: ", argument);
      return false;
    }
    options_.solutionWidth = static_cast<int32_t>(width);
    return true;
  }

  bool rewrite(const char* name) {
    c_FileStream input;
    if (!input.open(name, c_FileStream::kOpenForReading)) {
      fatal("can't open file:", name);
      return false;
    }
    // Appending the output to the input would make it read its own output.
    if (input.isSameFile(out_)) {
      fatal("input file is output file:", name);
      return false;
    }
    // A board is held as width x height cells, so a few hundred kilobytes of
    // rows can ask for more memory than there is; that ends the run like any
    // fatal error, and what was written so far stays written.
    try {
      rewriteFile(input, out_, options_);
    } catch (const std::bad_alloc&) {
      fatal("out of memory in file:", name);
      return false;
    }
    if (input.readFailed()) {
      fatal("can't read file:", name);
      return false;
    }
    if (out_.hasWriteError()) {
      fatal("can't write to std out", "");
      return false;
    }
    return true;
  }

  std::ostream& console_;
  c_FileStream out_;
  Options options_;
};

}  // namespace

int runCommandLine(int argc, const char* const* argv, std::ostream& console) {
  return Run(console).execute(argc, argv);
}
