// The command line's walk over its arguments, over the caller's files,
// output and messages.
#include "mirrorix/command_line.h"

#include <new>
#include <string>
#include <string_view>

#include "api/command_line_text.h"
#include "mirrorix/error.h"
#include "mirrorix/options.h"

namespace mirrorix {

namespace {

constexpr int kExitOk = 0;
constexpr int kExitFatal = 1;

bool isOption(std::string_view argument) { return argument.starts_with('-'); }

// The run's output as the rewrite sees it: chunks go to the caller's output,
// each read's count to the host as the run's progress.
class FileRelay final : public ByteSink {
 public:
  FileRelay(CommandLineOutput& output, CommandLineHost& host, CommandLineProgress& progress)
      : output_(output), host_(host), progress_(progress) {}
  void write(std::string_view bytes) override { output_.write(bytes); }
  void progress(uint64_t bytesRead) override {
    progress_.runBytesRead += bytesRead - progress_.fileBytesRead;
    progress_.fileBytesRead = bytesRead;
    host_.progress(progress_);
  }

 private:
  CommandLineOutput& output_;
  CommandLineHost& host_;
  CommandLineProgress& progress_;
};

// One run: the options in force and how far the files have been read.
class Walk {
 public:
  Walk(std::span<const std::string_view> arguments, CommandLineHost& host, CommandLineOutput& output)
      : arguments_(arguments), host_(host), output_(output) {}

  int run() {
    host_.message(MessageKind::banner, internal::kBanner);
    if (arguments_.empty()) {
      for (const std::string_view line : internal::usageLines()) host_.message(MessageKind::usage, line);
      return kExitFatal;
    }
    if (output_.failed()) return fatal("can't write to std out");
    for (size_t position = 0; position < arguments_.size(); ++position) {
      if (!isOption(arguments_[position])) {
        progress_.runBytesExpected += host_.expectedSize(position, arguments_[position]);
      }
    }
    for (size_t position = 0; position < arguments_.size(); ++position) {
      const bool ok = isOption(arguments_[position]) ? applyOption(arguments_[position]) : rewriteFile(position);
      if (!ok) return kExitFatal;
    }
    output_.flush();
    if (output_.failed()) return fatal("can't write to std out");
    return kExitOk;
  }

 private:
  // Ends the run with `what`; what the output holds goes out first.
  int fatal(std::string_view what) {
    output_.flush();
    host_.message(MessageKind::fatal, std::string("Fatal Error: ").append(what));
    return kExitFatal;
  }

  bool applyOption(std::string_view argument) {
    try {
      applyArgument(options_, argument);
      return true;
    } catch (const Error& error) {
      fatal(error.what());
      return false;
    }
  }

  bool rewriteFile(size_t position) {
    const std::string_view name = arguments_[position];
    std::unique_ptr<ArgumentFile> file;
    try {
      file = host_.open(position, name);
    } catch (const Error& error) {
      fatal(error.what());
      return false;
    }
    if (!file) {
      fatal(std::string("can't open file:").append(name));
      return false;
    }
    progress_.position = position;
    progress_.fileBytesRead = 0;
    FileRelay relay(output_, host_, progress_);
    // A board is held as width x height cells, so a few hundred kilobytes of
    // rows can ask for more memory than there is; that ends the run like any
    // fatal error, and what was written so far stays written.
    try {
      rewrite(*file, relay, options_);
    } catch (const std::bad_alloc&) {
      fatal(std::string("out of memory in file:").append(name));
      return false;
    }
    if (file->failed()) {
      fatal(std::string("can't read file:").append(name));
      return false;
    }
    if (output_.failed()) {
      fatal("can't write to std out");
      return false;
    }
    return true;
  }

  std::span<const std::string_view> arguments_;
  CommandLineHost& host_;
  CommandLineOutput& output_;
  Options options_;
  CommandLineProgress progress_;
};

// A plain sink as an output that never fails and holds nothing back.
class PlainOutput final : public CommandLineOutput {
 public:
  explicit PlainOutput(ByteSink& sink) : sink_(sink) {}
  void write(std::string_view bytes) override { sink_.write(bytes); }

 private:
  ByteSink& sink_;
};

}  // namespace

int runCommandLine(std::span<const std::string_view> arguments, CommandLineHost& host, CommandLineOutput& output) {
  return Walk(arguments, host, output).run();
}

int runCommandLine(std::span<const std::string_view> arguments, CommandLineHost& host, ByteSink& output) {
  PlainOutput plain(output);
  return runCommandLine(arguments, host, plain);
}

}  // namespace mirrorix
