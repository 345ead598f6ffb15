// The WebAssembly entry of the page: runs the tool's own command line on
// files that the page put into Emscripten's in-memory file system, and binds
// it and LevelBook for mirrorix-worker.js through embind. The rewrite itself
// is the same code as in the command-line binary.
#include <emscripten/bind.h>

#include <fcntl.h>
#include <unistd.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "level_book.h"

namespace {

using emscripten::val;

// Points descriptor 1, where the platform layer writes standard output, at
// the in-memory file `path`, emptied first. Should that fail, descriptor 1 is
// left closed, and the tool reports it as the binary does a closed output.
void redirectStandardOutput(const std::string& path) {
  const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (file < 0 || dup2(file, STDOUT_FILENO) != STDOUT_FILENO) close(STDOUT_FILENO);
  if (file >= 0 && file != STDOUT_FILENO) close(file);
}

// Runs the tool with `args` (the arguments after the program name) in the
// current folder, standard output going to the file `stdoutPath`. Returns
// {status, stderr}; the caller reads standard output from the file.
val runTool(val args, const std::string& stdoutPath) {
  const std::vector<std::string> arguments = emscripten::vecFromJSArray<std::string>(args);
  std::vector<const char*> argv{"mirrorix"};
  for (const std::string& argument : arguments) argv.push_back(argument.c_str());

  redirectStandardOutput(stdoutPath);
  std::ostringstream console;
  const int status = runCommandLine(static_cast<int>(argv.size()), argv.data(), console);
  val outcome = val::object();
  outcome.set("status", status);
  outcome.set("stderr", console.str());
  return outcome;
}

}  // namespace

EMSCRIPTEN_BINDINGS(mirrorix) {
  emscripten::function("runTool", &runTool);
  emscripten::class_<LevelBook>("LevelBook")
      .constructor<const std::string&>()
      .function("list", &LevelBook::list)
      .function("failure", &LevelBook::failure)
      .function("view", &LevelBook::view);
}
