#include "app/command_line.h"

#include <algorithm>
#include <cstdint>
#include <new>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

#include "mirrorix/error.h"
#include "mirrorix/options.h"
#include "mirrorix/rewrite.h"
#include "platform/file_api.h"
#include "stream/file_stream.h"

namespace mirrorix::internal {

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

// An input file read in large blocks; a failed read ends the input, and the
// run reports it once the bytes read so far are written.
class FileSource final : public mirrorix::ByteSource {
 public:
  explicit FileSource(c_FileStream& file) : file_(file) {}
  size_t read(std::span<char> buffer) override {
    const auto wanted = static_cast<uint32_t>(std::min<size_t>(buffer.size(), kLargestRead));
    const uint32_t got = file_.read(buffer.data(), wanted);
    if (got == 0 && file_.state() != StreamState::succeeded) failed_ = true;
    return got;
  }
  bool failed() const { return failed_; }

 private:
  static constexpr size_t kLargestRead = size_t{1} << 30;
  c_FileStream& file_;
  bool failed_ = false;
};

// Standard output: the chunks gathered and written in large writes; a
// failed write is sticky in the stream (hasWriteError).
class StandardOutputSink final : public mirrorix::ByteSink {
 public:
  explicit StandardOutputSink(c_FileStream& out) : out_(out) {}
  void write(std::string_view bytes) override { static_cast<void>(out_.write(bytes)); }

 private:
  c_FileStream& out_;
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

  bool applyOption(std::string_view argument) {
    try {
      mirrorix::applyArgument(options_, argument);
      return true;
    } catch (const mirrorix::Error& error) {
      fatal(error.what(), "");
      return false;
    }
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
    FileSource source(input);
    StandardOutputSink sink(out_);
    try {
      mirrorix::rewrite(source, sink, options_);
    } catch (const std::bad_alloc&) {
      fatal("out of memory in file:", name);
      return false;
    }
    if (source.failed()) {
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
  mirrorix::Options options_;
};

}  // namespace

int runCommandLine(int argc, const char* const* argv, std::ostream& console) {
  return Run(console).execute(argc, argv);
}

}  // namespace mirrorix::internal
