// mirrorix: rewrites Sokoban level files with their boards transformed by the
// symmetries of the square. See command_line.h.
#include <iostream>

#include "app/command_line.h"

int main(int argc, char** argv) { return runCommandLine(argc, argv, std::cerr); }
