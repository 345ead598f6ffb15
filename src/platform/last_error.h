// The outcome of the file layer's last call on this thread, recorded the
// same way by the POSIX and the Win32 file layers (errno numbers on both)
// and read back through getLastError (file_api.h). Internal to the layer.
#pragma once

namespace mirrorix::internal {

namespace platform {

// Records success (no error) and returns true.
bool succeed();
// Records `error` (an errno number) and returns false.
bool fail(int error);

}  // namespace platform

}  // namespace mirrorix::internal
