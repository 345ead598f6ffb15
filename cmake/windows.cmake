# The Windows build's own parts, included from the top CMakeLists.txt instead
# of packaging.cmake: the version resource of mirrorix.exe and the zip that
# `cpack -G ZIP` packs (mirrorix.exe, mirrorix-id.exe, the README, the manual pages as text:
# the install component "tool"; the library's component "dev" is left out).
enable_language(RC)

# Version numbers for the resource, as Windows shows them in the file's
# properties; the unused fourth part is 0.
set(MIRRORIX_VERSION_COMMAS "${PROJECT_VERSION_MAJOR},${PROJECT_VERSION_MINOR},${PROJECT_VERSION_PATCH},0")
configure_file(${PROJECT_SOURCE_DIR}/cmake/mirrorix.rc.in ${PROJECT_BINARY_DIR}/mirrorix.rc @ONLY)
target_sources(mirrorix PRIVATE ${PROJECT_BINARY_DIR}/mirrorix.rc)

# The manual page as plain text with CR LF line ends, for readers without man.
find_program(MIRRORIX_GROFF groff)
if(MIRRORIX_GROFF)
  foreach(page mirrorix mirrorix-id)
    set(manual_text ${PROJECT_BINARY_DIR}/${page}.txt)
    add_custom_command(
      OUTPUT ${manual_text}
      COMMAND sh -c "'${MIRRORIX_GROFF}' -man -Tascii -P-cbou '${PROJECT_SOURCE_DIR}/man/${page}.1' | sed 's/$/\\r/' > '${manual_text}'"
      DEPENDS ${PROJECT_SOURCE_DIR}/man/${page}.1
      VERBATIM)
    list(APPEND manual_texts ${manual_text})
    install(FILES ${manual_text} DESTINATION . COMPONENT tool)
  endforeach()
  add_custom_target(mirrorix_manual_text ALL DEPENDS ${manual_texts})
else()
  message(WARNING "groff not found: the zip will lack the manual page as text")
endif()
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION . COMPONENT tool)

set(CPACK_GENERATOR ZIP)
# One zip of the component "tool" alone.
set(CPACK_INSTALL_CMAKE_PROJECTS "${PROJECT_BINARY_DIR};${PROJECT_NAME};tool;/")
set(CPACK_PACKAGE_NAME mirrorix)
set(CPACK_PACKAGE_VENDOR "Mirrorix developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME mirrorix-${PROJECT_VERSION}-win64)
set(CPACK_STRIP_FILES ON)
include(CPack)
