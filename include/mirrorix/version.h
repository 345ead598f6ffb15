// The version of the library these headers belong to.
#pragma once

#define MIRRORIX_VERSION_MAJOR 1
#define MIRRORIX_VERSION_MINOR 2
#define MIRRORIX_VERSION_PATCH 0

namespace mirrorix {
inline constexpr const char* kVersion = "1.2.0";
}  // namespace mirrorix
