#include "platform/program_arguments.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>
#include <shellapi.h>

#include <cstdio>

#include "platform/wide_text.h"

namespace mirrorix::internal {

namespace platform {

// The C runtime's `argv` holds the arguments in the ANSI code page, where a
// name such as "日本.txt" is lost; the wide command line holds them whole.
ProgramArguments::ProgramArguments(int argc, char** argv) {
  // The C runtime opens its standard streams in text mode, where "\r\n"
  // leaves as CR CR LF; whatever is written through them (the trace log may
  // write to standard output) must leave as the same bytes as on Linux.
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);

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

}  // namespace mirrorix::internal
