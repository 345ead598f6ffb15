// Windows only: starts the built mirrorix.exe as a child process with the
// standard handles a test chooses, the way cmd or PowerShell would.
#pragma once

#include <string>
#include <vector>

#include <windows.h>

namespace testsupport {

// `argument` quoted so that CommandLineToArgvW reads it back unchanged.
std::wstring quoteArgument(const std::wstring& argument);

// An inheritable handle of `path` opened with `access` under `disposition`
// (CreateFileW's values), or INVALID_HANDLE_VALUE.
HANDLE openInheritable(const std::string& path, DWORD access, DWORD disposition);

// Runs mirrorix with the UTF-8 `args` in `workingDir` (empty: the current
// folder) and the given standard handles (null: none), and returns its exit
// status, or -1 when it could not start (after a few attempts).
int runMirrorixWithHandles(const std::vector<std::string>& args, const std::string& workingDir,
                           HANDLE input, HANDLE output, HANDLE error);

}  // namespace testsupport
