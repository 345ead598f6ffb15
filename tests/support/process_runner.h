// Runs the built mirrorix binary as a child process, the way a user would,
// and captures its exit status and both outputs.
#pragma once

#include <string>
#include <vector>

namespace testsupport {

enum class StdoutTarget {
  capture,   // a temporary file, read back into RunResult::out
  devFull,   // /dev/full: every write fails with ENOSPC (Windows: a pipe nobody reads)
  closed,    // descriptor 1 closed, as with >&-
  append,    // appended to the file `stdoutPath`, as with >> (out stays empty)
};

struct RunResult {
  int status = -1;  // exit status, or 128 + signal number
  std::string out;
  std::string err;
};

// The words that start the built mirrorix: its absolute path, after the
// emulator (MIRRORIX_LAUNCHER) in a cross build whose programs the host
// cannot start itself. `mirrorixShellWords` joins them with spaces for a shell.
std::vector<std::string> mirrorixCommand();
std::string mirrorixShellWords();

// Runs mirrorix with `args` in the folder `workingDir` (empty: the current one).
// `stdoutPath` is the file that StdoutTarget::append appends to.
RunResult runMirrorix(const std::vector<std::string>& args, const std::string& workingDir = "",
                      StdoutTarget target = StdoutTarget::capture, const std::string& stdoutPath = "");

// For the two runners: a temporary file name of this process ending in
// `tag`, new at each call.
std::string temporaryPath(const char* tag);
// Reads what the child wrote to `outPath` (when captured) and `errPath`
// into `result`, then removes both files.
void collectOutputs(RunResult& result, StdoutTarget target, const std::string& outPath,
                    const std::string& errPath);

// The lines of `text` split at "\n" (a trailing "\r" is kept).
std::vector<std::string> splitLines(const std::string& text);

// Describes the first difference between `expected` and `actual` by line, or
// returns the empty string when they are equal byte for byte.
std::string firstDifference(const std::string& expected, const std::string& actual);

}  // namespace testsupport
