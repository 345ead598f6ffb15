/*
 * Copies each argv text into owned strings, then lists pointers to them, ending with null as argv
 * does.
 */
#include "platform/program_arguments.h"

namespace mirrorix::internal {

namespace platform {

ProgramArguments::ProgramArguments(int argc, char** argv) {
  for (int i = 0; i < argc; ++i) texts_.emplace_back(argv[i]);
  // The pointers are taken only once every text is in, since growing texts_ could move the
  // strings.
  for (const std::string& text : texts_) pointers_.push_back(text.c_str());
  pointers_.push_back(nullptr);
}

}  // namespace platform

}  // namespace mirrorix::internal
