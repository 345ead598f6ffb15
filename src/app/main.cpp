// mirrorix: rewrites Sokoban level files with their boards transformed by the
// symmetries of the square. See command_line.h.
#include "app/command_line.h"
#include "platform/error_console.h"
#include "platform/program_arguments.h"

using namespace mirrorix::internal;

int main(int argc, char** argv) {
  const platform::ProgramArguments arguments(argc, argv);
  return runCommandLine(arguments.count(), arguments.values(), platform::errorConsole());
}
