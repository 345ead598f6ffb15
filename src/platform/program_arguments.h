// The command-line arguments as the tool reads them: UTF-8 text, argv[0]
// first. On POSIX systems they are `argv` as given. On Windows they come from
// the UTF-16 command line, so a file name in any script reaches the tool
// intact whatever the console's code page; `argv` is not used there, and the
// C runtime's standard output and error are switched to binary mode, so that
// no "\n" written through them gains a CR.
// Used by the entry point only.
#pragma once

#include <string>
#include <vector>

namespace mirrorix::internal {

namespace platform {

class ProgramArguments {
 public:
  ProgramArguments(int argc, char** argv);

  int count() const { return static_cast<int>(texts_.size()); }
  // `count()` pointers to zero-terminated UTF-8 texts, then a null pointer.
  const char* const* values() const { return pointers_.data(); }

 private:
  std::vector<std::string> texts_;
  std::vector<const char*> pointers_;
};

}  // namespace platform

}  // namespace mirrorix::internal
