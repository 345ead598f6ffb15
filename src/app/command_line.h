// The tool's side of the command line (mirrorix/command_line.h): the files
// its arguments name opened from the file system, the rewritten files on
// standard output and the messages on the console.
#pragma once

#include <iosfwd>

namespace mirrorix::internal {

// Runs the tool on `argv[1..argc-1]` and returns the exit status (0 or 1).
int runTool(int argc, const char* const* argv, std::ostream& console);

}  // namespace mirrorix::internal
