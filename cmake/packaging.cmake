# Manual page installation and the Debian packages. `cmake --install` puts the
# manual page beside the binary's share/ tree; `cpack -G DEB` in a build
# directory packs two installable packages, one per install component:
# mirrorix (component "tool": the binaries mirrorix and mirrorix-id and their manual pages) and
# mirrorix-dev (component "dev": headers, library, CMake and pkg-config
# files; see cmake/library.cmake), and a third in a build configured with
# MIRRORIX_PYTHON: python3-mirrorix (component "python", the Python module;
# see python/CMakeLists.txt). Included from the top CMakeLists.txt, after
# the install rules of the binary, the library and the module.
include(GNUInstallDirs)

install(FILES ${PROJECT_SOURCE_DIR}/man/mirrorix.1 ${PROJECT_SOURCE_DIR}/man/mirrorix-id.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT tool)

set(CPACK_PACKAGE_NAME mirrorix)
set(CPACK_PACKAGE_VENDOR "Mirrorix developers")
set(CPACK_PACKAGE_CONTACT "Mirrorix developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "rewrite Sokoban level files with turned, mirrored or packed boards")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "mirrorix writes text files of Sokoban levels to standard output with every\n"
  "board transformed by one of the eight symmetries of the square, and the\n"
  "stored solutions transformed with it. Boards and solutions can be run-length\n"
  "packed, repeated moves packed into bracketed groups and long solutions split\n"
  "over lines. Every other line of a file is copied unchanged. mirrorix-id\n"
  "lists the identities of levels, to find the same level up to a symmetry\n"
  "across collections.")
set(CPACK_STRIP_FILES ON)

# One package per component; the summary above heads every description.
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL tool dev)
set(CPACK_COMPONENT_TOOL_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
string(CONCAT CPACK_COMPONENT_DEV_DESCRIPTION
  "The development files of libmirrorix, the C++20 library that does what the\n"
  "mirrorix command does, for files in memory: the headers (mirrorix/*.h),\n"
  "the static library, the CMake package (find_package(mirrorix)) and the\n"
  "pkg-config file (mirrorix.pc).")

# A build with the Python module (MIRRORIX_PYTHON, see python/CMakeLists.txt)
# packs it too, as python3-mirrorix for the Python it was built for.
if(MIRRORIX_PYTHON)
  list(APPEND CPACK_COMPONENTS_ALL python)
  string(CONCAT CPACK_COMPONENT_PYTHON_DESCRIPTION
    "The Python module mirrorix: rewrite() gives the bytes the mirrorix command\n"
    "writes, levels() reads the levels of a file lazily, and boards() gives every\n"
    "board of a file, turned by any of the eight symmetries, as one block of\n"
    "uint8 cells that numpy.asarray takes without a copy.")
  set(CPACK_DEBIAN_PYTHON_PACKAGE_NAME python3-mirrorix)
  set(CPACK_DEBIAN_PYTHON_PACKAGE_SECTION python)
  # The extension's name holds the Python version it was built for.
  math(EXPR next_minor "${MIRRORIX_PYTHON_VERSION_MINOR} + 1")
  set(CPACK_DEBIAN_PYTHON_PACKAGE_DEPENDS
      "python3 (>= ${MIRRORIX_PYTHON_VERSION_MAJOR}.${MIRRORIX_PYTHON_VERSION_MINOR}~), python3 (<< ${MIRRORIX_PYTHON_VERSION_MAJOR}.${next_minor})")
endif()

set(CPACK_DEBIAN_PACKAGE_NAME mirrorix)
set(CPACK_DEBIAN_TOOL_PACKAGE_NAME mirrorix)
set(CPACK_DEBIAN_DEV_PACKAGE_NAME mirrorix-dev)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Mirrorix developers")
set(CPACK_DEBIAN_TOOL_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_DEV_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# dpkg-shlibdeps works out the exact library versions the binary needs; without
# it the two libraries every C++ program links against are named instead.
find_program(MIRRORIX_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(MIRRORIX_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6, libstdc++6")
endif()

set(CPACK_SOURCE_IGNORE_FILES "/\\\\.git/" "/build/" "/\\\\.cache/")
include(CPack)

# Cross builds leave the checks out: they install, pack and link with host
# tools, which the native build covers.
if(MIRRORIX_TESTS AND UNIX AND NOT CMAKE_CROSSCOMPILING)
  # The checks exit 77 when the tools they need are missing.
  add_test(NAME debian_package
           COMMAND bash ${PROJECT_SOURCE_DIR}/tests/packaging/check_debian_package.sh
                   ${CMAKE_BINARY_DIR} ${CMAKE_CPACK_COMMAND})
  add_test(NAME manual_page
           COMMAND bash ${PROJECT_SOURCE_DIR}/tests/packaging/check_manual_page.sh
                   ${PROJECT_SOURCE_DIR}/man/mirrorix.1 ${PROJECT_SOURCE_DIR}/man/mirrorix-id.1)
  # The library installed into a temporary prefix and built against, by
  # examples/library, through find_package and through pkg-config; built with
  # this build's compiler, and with its sanitizers, which the installed
  # library then needs.
  if(MIRRORIX_SANITIZE)
    set(consumer_flags "-fsanitize=address,undefined")
  else()
    set(consumer_flags "")
  endif()
  add_test(NAME installed_library
           COMMAND bash ${PROJECT_SOURCE_DIR}/tests/packaging/check_installed_library.sh
                   ${CMAKE_BINARY_DIR} $<TARGET_FILE:mirrorix> ${CMAKE_COMMAND} ${CMAKE_CXX_COMPILER}
                   "${consumer_flags}")
  set_tests_properties(debian_package manual_page installed_library PROPERTIES SKIP_RETURN_CODE 77)
  set_tests_properties(debian_package PROPERTIES TIMEOUT 300 RUN_SERIAL ON)
  # Both install into temporary places and rewrite the build's install_manifest.txt.
  set_tests_properties(debian_package installed_library PROPERTIES RESOURCE_LOCK install_manifest)
  set_tests_properties(installed_library PROPERTIES TIMEOUT 600)
endif()
