# Cross-compiles for Linux on 64-bit ARM with Debian's aarch64-linux-gnu
# toolchain. Programs link statically, so qemu-user runs them without an
# aarch64 sysroot; CTest and gtest_discover_tests call qemu-aarch64 as the
# emulator, and the tests start mirrorix through it too (MIRRORIX_LAUNCHER).
#   cmake -S . -B build/arm64 -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(cross_prefix aarch64-linux-gnu)
set(CMAKE_C_COMPILER ${cross_prefix}-gcc)
set(CMAKE_CXX_COMPILER ${cross_prefix}-g++)
set(CMAKE_FIND_ROOT_PATH /usr/${cross_prefix})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# GoogleTest is built for the target beside the build and named by GTest_DIR.
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)

# One self-contained binary: no libstdc++ or C library to match on the target.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# qemu-user (Debian's qemu-user, or qemu-user-static).
find_program(MIRRORIX_QEMU NAMES qemu-aarch64 qemu-aarch64-static NO_CMAKE_FIND_ROOT_PATH)
if(MIRRORIX_QEMU)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${MIRRORIX_QEMU})
endif()
