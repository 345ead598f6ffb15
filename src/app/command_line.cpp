#include "app/command_line.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "mirrorix/command_line.h"
#include "mirrorix/error.h"
#include "platform/file_api.h"
#include "stream/file_stream.h"

namespace mirrorix::internal {

namespace {

// An input file read in large blocks; a failed read ends the input, and the
// run reports it once the bytes read so far are written.
class InputFile final : public mirrorix::ArgumentFile {
 public:
  size_t read(std::span<char> buffer) override {
    const auto wanted = static_cast<uint32_t>(std::min<size_t>(buffer.size(), kLargestRead));
    const uint32_t got = file_.read(buffer.data(), wanted);
    if (got == 0 && file_.state() != StreamState::succeeded) failed_ = true;
    return got;
  }
  bool failed() const override { return failed_; }
  c_FileStream& stream() { return file_; }

 private:
  static constexpr size_t kLargestRead = size_t{1} << 30;
  c_FileStream file_;
  bool failed_ = false;
};

// Standard output: the chunks gathered and written in large writes. A
// failed write is sticky in the stream; standard output that is not open
// counts as failed from the start.
class StandardOutput final : public mirrorix::CommandLineOutput {
 public:
  StandardOutput() {
    const platform::FileHandle handle = platform::getStdOutputHandle();
    if (handle != platform::kInvalidHandle) out_.attach(handle, HandleOwnership::borrowed);
  }
  void write(std::string_view bytes) override { static_cast<void>(out_.write(bytes)); }
  // A failure shows in failed().
  void flush() override { static_cast<void>(out_.writeOutBuffer()); }
  bool failed() const override { return !out_.isOpen() || out_.hasWriteError(); }
  const c_FileStream& stream() const { return out_; }

 private:
  c_FileStream out_;
};

// Files opened by name, messages a line each on the console.
class ToolHost final : public mirrorix::CommandLineHost {
 public:
  ToolHost(std::ostream& console, const StandardOutput& output) : console_(console), output_(output) {}

  std::unique_ptr<mirrorix::ArgumentFile> open(size_t, std::string_view name) override {
    auto file = std::make_unique<InputFile>();
    if (!file->stream().open(std::string(name).c_str(), c_FileStream::kOpenForReading)) return nullptr;
    // Appending the output to the input would make it read its own output.
    if (file->stream().isSameFile(output_.stream())) {
      throw mirrorix::Error(std::string("input file is output file:").append(name));
    }
    return file;
  }

  void message(mirrorix::MessageKind, std::string_view line) override { console_ << line << std::endl; }

 private:
  std::ostream& console_;
  const StandardOutput& output_;
};

}  // namespace

int runTool(int argc, const char* const* argv, std::ostream& console) {
  const std::vector<std::string_view> arguments(argv + std::min(argc, 1), argv + std::max(argc, 0));
  StandardOutput output;
  ToolHost host(console, output);
  return mirrorix::runCommandLine(arguments, host, output);
}

}  // namespace mirrorix::internal
