#include "platform/program_arguments.h"

#include <windows.h>
#include <shellapi.h>

#include "platform/wide_text.h"

namespace platform {

// The C runtime's `argv` holds the arguments in the ANSI code page, where a
// name such as "日本.txt" is lost; the wide command line holds them whole.
ProgramArguments::ProgramArguments(int argc, char** argv) {
  int wideCount = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &wideCount);
  if (wide != nullptr) {
    for (int i = 0; i < wideCount; ++i) texts_.push_back(narrow(wide[i]));
    LocalFree(wide);
  } else {
    for (int i = 0; i < argc; ++i) texts_.emplace_back(argv[i]);
  }
  for (const std::string& text : texts_) pointers_.push_back(text.c_str());
  pointers_.push_back(nullptr);
}

}  // namespace platform
