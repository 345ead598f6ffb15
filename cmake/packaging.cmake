# Manual page installation and the Debian package. `cmake --install` puts the
# manual page beside the binary's share/ tree; `cpack -G DEB` in a build
# directory packs both into an installable package. Included from the top
# CMakeLists.txt, after the install rule of the binary.
include(GNUInstallDirs)

install(FILES ${PROJECT_SOURCE_DIR}/man/mirrorix.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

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
  "over lines. Every other line of a file is copied unchanged.")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_PACKAGE_NAME mirrorix)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Mirrorix developers")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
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

if(MIRRORIX_TESTS AND UNIX)
  # Both checks exit 77 when the tools they need are missing.
  add_test(NAME debian_package
           COMMAND bash ${PROJECT_SOURCE_DIR}/tests/packaging/check_debian_package.sh
                   ${CMAKE_BINARY_DIR} ${CMAKE_CPACK_COMMAND})
  add_test(NAME manual_page
           COMMAND bash ${PROJECT_SOURCE_DIR}/tests/packaging/check_manual_page.sh
                   ${PROJECT_SOURCE_DIR}/man/mirrorix.1)
  set_tests_properties(debian_package manual_page PROPERTIES SKIP_RETURN_CODE 77)
  set_tests_properties(debian_package PROPERTIES TIMEOUT 300 RUN_SERIAL ON)
endif()
