// The stream for the tool's messages to standard error. Text put into it is
// UTF-8 and leaves as it is: no line-end translation, so "\n" stays one byte
// as on Linux. On Windows, when standard error is a console window, the text
// is shown through the wide console API instead, so file names in any script
// appear as typed. Used by the entry point only.
#pragma once

#include <iosfwd>

namespace mirrorix::internal {

namespace platform {

std::ostream& errorConsole();

}  // namespace platform

}  // namespace mirrorix::internal
