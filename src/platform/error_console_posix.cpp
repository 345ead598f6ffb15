#include "platform/error_console.h"

#include <iostream>

namespace mirrorix::internal {

namespace platform {

std::ostream& errorConsole() { return std::cerr; }

}  // namespace platform

}  // namespace mirrorix::internal
