#include "platform/error_console.h"

#include <iostream>

namespace platform {

std::ostream& errorConsole() { return std::cerr; }

}  // namespace platform
