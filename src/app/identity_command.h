// mirrorix-id: the identities of the levels of files and folders as a table
// on standard output (see identity_table.h and man/mirrorix-id.1). Reads
// every argument in turn: a file, a folder (see level_files.h) or "-" for
// standard input; "--duplicates" keeps only the levels whose Unique-Id
// occurs more than once. Messages go to `console`.
#pragma once

#include <iosfwd>

namespace mirrorix::internal {

// Exit statuses: 0 when every file was read, 1 when one could not be (the
// others are still read), 2 for a usage error.
int runIdentityCommand(int argc, const char* const* argv, std::ostream& console);

}  // namespace mirrorix::internal
