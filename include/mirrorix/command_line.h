// The command line as a whole, for the tool and for anything that offers
// it elsewhere (a page, a script): the banner, the usage text, the
// arguments read left to right (an option changes the options for the files
// after it, a file is rewritten to the output with the options in force),
// every "Fatal Error: " message and the exit status. The caller supplies the
// files, the output and a place for the messages, so the same walk runs
// over an operating system's files or over bytes held in memory.
//
//   class Files final : public mirrorix::CommandLineHost {
//     std::unique_ptr<mirrorix::ArgumentFile> open(size_t position, std::string_view name) override;
//     void message(mirrorix::MessageKind kind, std::string_view line) override { std::cerr << line << '\n'; }
//   };
//   const std::string_view args[] = {"-5", "a.txt", "-rle", "b.txt"};
//   const int status = mirrorix::runCommandLine(args, files, sink);
//
// Cost: that of rewriting each file (see rewrite.h), one after another.
// Thread safety: a run keeps its state in its own objects; runs on other
// hosts and outputs may go on at once.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "mirrorix/error.h"
#include "mirrorix/export.h"
#include "mirrorix/rewrite.h"

namespace mirrorix {

// What a line of the run's messages (the tool's standard error) is.
enum class MessageKind : uint8_t {
  banner,  // the first line of every run: the program's name and version
  usage,   // a line of the usage text, written when there is no argument
  fatal,   // "Fatal Error: " and why the run ended; always the last line
};

// The name of each kind, by its value: "banner", "usage", "fatal".
inline constexpr std::array<std::string_view, 3> kMessageKindNames = {"banner", "usage", "fatal"};

// A file that an argument names, opened for the run.
class MIRRORIX_API ArgumentFile : public ByteSource {
 public:
  // Whether a read failed (the source then ended its input early). Asked
  // once the file's rewrite is in the output: the run then ends with
  // "can't read file:NAME".
  [[nodiscard]] virtual bool failed() const { return false; }
};

// Where a run writes the rewritten files, one after another: standard output
// for the tool. A plain ByteSink does as well (see runCommandLine below).
class MIRRORIX_API CommandLineOutput : public ByteSink {
 public:
  // Hands on what the output holds back: called at the end of the run and
  // before each fatal message, so that output and messages keep their order
  // where they meet (the tool's `2>&1`). Does nothing unless overridden.
  virtual void flush() {}
  // Whether the output cannot be written or a write to it failed: asked
  // before the first argument, after each file and after the last flush;
  // the run then ends with "can't write to std out".
  [[nodiscard]] virtual bool failed() const { return false; }
};

// How far a run has read, for a progress display.
struct CommandLineProgress {
  size_t position = 0;        // the argument of the file being read
  uint64_t fileBytesRead = 0;  // of that file so far
  uint64_t runBytesRead = 0;   // of every file of the run so far, that one included
  // The sum of expectedSize over the run's file arguments (0 when none was known).
  uint64_t runBytesExpected = 0;
};

// What a run needs from where it runs: the files its arguments name and a
// place for its messages. Exceptions thrown here (other than the
// mirrorix::Error that open() may throw) pass through runCommandLine.
class MIRRORIX_API CommandLineHost {
 public:
  virtual ~CommandLineHost() = default;
  // The file that argument `position` (its index in the arguments) names;
  // `name` is that argument. Called when the walk reaches it, once per
  // argument, so an argument given twice is opened twice and two files of
  // one name given in two places stay two. Null when there is no such file:
  // the run ends with "can't open file:NAME". A mirrorix::Error refuses the
  // file with a message of the host's own: the run ends with "Fatal Error: "
  // and that message.
  virtual std::unique_ptr<ArgumentFile> open(size_t position, std::string_view name) = 0;
  // Each line of the run's messages, without its line end, in order. The
  // tool writes them to standard error; a page may leave the banner out.
  virtual void message(MessageKind kind, std::string_view line) = 0;
  // The size of the file of argument `position`, for progress; asked for
  // each file argument before the walk starts. 0 (the default) for unknown.
  virtual uint64_t expectedSize(size_t position, std::string_view name) {
    static_cast<void>(position);
    static_cast<void>(name);
    return 0;
  }
  // Called after each read of a file. Does nothing unless overridden.
  virtual void progress(const CommandLineProgress& progress) { static_cast<void>(progress); }
};

// Runs the command line on `arguments` (those after the program's name) and
// returns its exit status: 0 when every argument was done, 1 when there was
// no argument (after the banner and the usage text) or a fatal error ended
// the run. Options are checked where they stand, as applyArgument reads
// them, so a bad option ends the run after the files before it; what was
// written before a fatal error stays written. A board too large for memory
// ends the run with "out of memory in file:NAME". Throws only what the
// host, the files and the output throw (std::bad_alloc included when it
// comes from outside a rewrite).
[[nodiscard]] MIRRORIX_API int runCommandLine(std::span<const std::string_view> arguments, CommandLineHost& host,
                                              CommandLineOutput& output);
// The same with an output that never fails and holds nothing back.
[[nodiscard]] MIRRORIX_API int runCommandLine(std::span<const std::string_view> arguments, CommandLineHost& host,
                                              ByteSink& output);

}  // namespace mirrorix
