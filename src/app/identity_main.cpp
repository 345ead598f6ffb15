// mirrorix-id: the identities of Sokoban levels, to find the same level up
// to the symmetries of the square across files. See identity_command.h.
#include "app/identity_command.h"
#include "platform/error_console.h"
#include "platform/program_arguments.h"

using namespace mirrorix::internal;

int main(int argc, char** argv) {
  const platform::ProgramArguments arguments(argc, argv);
  return runIdentityCommand(arguments.count(), arguments.values(), platform::errorConsole());
}
