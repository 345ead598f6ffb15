// The entry point's logic: banner, usage text, options read left to right,
// one rewrite per file name, every "Fatal Error: " message and the exit
// status. Console messages go to `console`; rewritten files to standard output.
#pragma once

#include <iosfwd>

namespace mirrorix::internal {

// Runs the tool on `argv[1..argc-1]` and returns the exit status (0 or 1).
int runCommandLine(int argc, const char* const* argv, std::ostream& console);

}  // namespace mirrorix::internal
