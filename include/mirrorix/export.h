// MIRRORIX_API marks what a shared libmirrorix exports: every function the
// headers under mirrorix/ declare, and the classes whose vtables and type
// information a caller shares with the library (Error, ByteSource,
// ByteSink, LevelRange). The shared library is compiled with hidden
// visibility, so nothing else of it (the code behind these headers, in
// mirrorix::internal) can meet a caller's names at link time.
//
// MIRRORIX_SHARED is defined for the library's own compilation and, through
// the CMake package and the pkg-config file, for every program built against
// a shared libmirrorix. A static libmirrorix needs no mark. Windows builds
// make the static library only (scripts/windows); a DLL would need
// dllexport and dllimport here instead.
#pragma once

#if defined(MIRRORIX_SHARED) && !defined(_WIN32) && (defined(__GNUC__) || defined(__clang__))
#define MIRRORIX_API __attribute__((visibility("default")))
#else
#define MIRRORIX_API
#endif
