// mirrorix: rewrites Sokoban level files with their boards transformed by the
// symmetries of the square. The walk over the arguments is the library's
// (mirrorix/command_line.h); app/command_line.h gives it the file system,
// standard output and the console.
#include "app/command_line.h"
#include "platform/error_console.h"
#include "platform/program_arguments.h"

using namespace mirrorix::internal;

int main(int argc, char** argv) {
  const platform::ProgramArguments arguments(argc, argv);
  return runTool(arguments.count(), arguments.values(), platform::errorConsole());
}
