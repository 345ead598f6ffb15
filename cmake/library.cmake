# The library for other programs: one libmirrorix (target mirrorix_library,
# exported as mirrorix::mirrorix) holding the public interface and every
# subsystem below it, the public headers, the CMake package files and a
# pkg-config file, all in the install component "dev". Included from the top
# CMakeLists.txt after the subsystems are defined.
#
# The library's objects are the layers' own (cmake/layer.cmake): compiled
# once for the tools, the tests and the library alike. The tools' speed
# needs whole-program optimisation in Release builds (without it they run 12
# to 40 per cent more instructions per byte), and the installed library must
# hold plain object code that any C++20 compiler links: the objects carry
# both, and the library takes the plain code alone. Static by default;
# shared, with a version and SONAME, when BUILD_SHARED_LIBS is ON.
include(CMakePackageConfigHelpers)

# include/mirrorix/version.h and the project version must agree: configuring
# stops when they do not.
function(mirrorix_check_version_header)
  set(header ${PROJECT_SOURCE_DIR}/include/mirrorix/version.h)
  set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${header})
  file(READ ${header} text)
  foreach(level MAJOR MINOR PATCH)
    if(NOT text MATCHES "#define MIRRORIX_VERSION_${level} ([0-9]+)")
      message(FATAL_ERROR "${header} defines no MIRRORIX_VERSION_${level}")
    endif()
    list(APPEND numbers ${CMAKE_MATCH_1})
  endforeach()
  list(JOIN numbers "." from_macros)
  if(NOT text MATCHES "kVersion = \"([^\"]*)\"")
    message(FATAL_ERROR "${header} defines no kVersion")
  endif()
  set(from_string ${CMAKE_MATCH_1})
  if(NOT from_macros STREQUAL PROJECT_VERSION OR NOT from_string STREQUAL PROJECT_VERSION)
    message(FATAL_ERROR "Version mismatch: the project is ${PROJECT_VERSION}, ${header} says "
                        "${from_macros} (MIRRORIX_VERSION_*) and \"${from_string}\" (kVersion)")
  endif()
endfunction()
mirrorix_check_version_header()

# libmirrorix holds the objects of the layers declared IN_LIBRARY
# (cmake/layer.cmake): the public interface and every subsystem below it, not
# the command line's mirrorix_app nor the extras. They are the objects the
# tools link, compiled once, position independent and, in optimised builds,
# with their plain code beside the intermediate form of whole-program
# optimisation; the library is made from the plain code.
get_property(mirrorix_library_layers GLOBAL PROPERTY MIRRORIX_LIBRARY_LAYERS)
set(mirrorix_library_objects "")
foreach(layer ${mirrorix_library_layers})
  list(APPEND mirrorix_library_objects $<TARGET_OBJECTS:${layer}>)
endforeach()
add_library(mirrorix_library ${mirrorix_library_objects})
add_library(mirrorix::mirrorix ALIAS mirrorix_library)
# The headers promise source compatibility within a major version, but they
# hold plain structs (Options, Level) that a minor version may grow, so a
# compiled program is only promised the library of its own minor version:
# the SONAME carries both numbers (libmirrorix.so.1.1).
set_target_properties(mirrorix_library PROPERTIES
  OUTPUT_NAME mirrorix
  EXPORT_NAME mirrorix
  LINKER_LANGUAGE CXX
  POSITION_INDEPENDENT_CODE ON
  INTERPROCEDURAL_OPTIMIZATION OFF
  VERSION ${PROJECT_VERSION}
  SOVERSION ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR})
# Fat objects (cmake/layer.cmake) hold the intermediate form of whole-program
# optimisation beside their code. The shared library is linked from the code
# alone (-fno-lto); the static one has the intermediate form stripped from
# its copies of the objects, so that no other compiler version is asked to
# read it.
if(CMAKE_INTERPROCEDURAL_OPTIMIZATION AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  if(BUILD_SHARED_LIBS)
    target_link_options(mirrorix_library PRIVATE -fno-lto)
  else()
    if(NOT CMAKE_OBJCOPY)
      message(FATAL_ERROR "objcopy is needed to strip the link-time-optimisation sections from libmirrorix.a")
    endif()
    add_custom_command(TARGET mirrorix_library POST_BUILD
      COMMAND ${CMAKE_OBJCOPY} --wildcard --remove-section=.gnu.lto_* --remove-section=.gnu.debuglto_*
              $<TARGET_FILE:mirrorix_library>
      VERBATIM)
  endif()
endif()
target_include_directories(mirrorix_library INTERFACE
  $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}/include> $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
target_compile_features(mirrorix_library INTERFACE cxx_std_20)
# Programs built against a shared libmirrorix see its declarations with the
# visibility they have in the library (include/mirrorix/export.h).
if(BUILD_SHARED_LIBS)
  target_compile_definitions(mirrorix_library INTERFACE MIRRORIX_SHARED)
  set(mirrorix_pc_cflags " -DMIRRORIX_SHARED")
else()
  set(mirrorix_pc_cflags "")
endif()
if(WIN32)
  # CommandLineToArgvW (used by the platform subsystem) lives in shell32.
  target_link_libraries(mirrorix_library PUBLIC shell32)
  set(mirrorix_system_libs "-lshell32")
endif()

# Installation, all in the component "dev" (the Debian package mirrorix-dev).
set(mirrorix_cmake_dir ${CMAKE_INSTALL_LIBDIR}/cmake/mirrorix)
install(TARGETS mirrorix_library EXPORT mirrorixTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT dev
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT dev NAMELINK_COMPONENT dev
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT dev)
file(GLOB mirrorix_public_headers CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/include/mirrorix/*.h)
install(FILES ${mirrorix_public_headers} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/mirrorix COMPONENT dev)
install(EXPORT mirrorixTargets NAMESPACE mirrorix:: DESTINATION ${mirrorix_cmake_dir} COMPONENT dev)

configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/mirrorixConfig.cmake.in
  ${PROJECT_BINARY_DIR}/mirrorixConfig.cmake INSTALL_DESTINATION ${mirrorix_cmake_dir})
# The headers' promise: a minor version keeps what the previous ones declared.
write_basic_package_version_file(${PROJECT_BINARY_DIR}/mirrorixConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/mirrorixConfig.cmake ${PROJECT_BINARY_DIR}/mirrorixConfigVersion.cmake
        DESTINATION ${mirrorix_cmake_dir} COMPONENT dev)

# The pkg-config file finds the prefix from its own place (${pcfiledir}), so
# the installed tree may be moved or installed with another --prefix.
if(IS_ABSOLUTE ${CMAKE_INSTALL_LIBDIR} OR IS_ABSOLUTE ${CMAKE_INSTALL_INCLUDEDIR})
  set(mirrorix_pc_prefix ${CMAKE_INSTALL_PREFIX})
  set(mirrorix_pc_libdir ${CMAKE_INSTALL_FULL_LIBDIR})
  set(mirrorix_pc_includedir ${CMAKE_INSTALL_FULL_INCLUDEDIR})
else()
  file(RELATIVE_PATH mirrorix_pc_up /prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig /prefix)
  string(REGEX REPLACE "/$" "" mirrorix_pc_up ${mirrorix_pc_up})
  set(mirrorix_pc_prefix "\${pcfiledir}/${mirrorix_pc_up}")
  set(mirrorix_pc_libdir "\${prefix}/${CMAKE_INSTALL_LIBDIR}")
  set(mirrorix_pc_includedir "\${prefix}/${CMAKE_INSTALL_INCLUDEDIR}")
endif()
# A static library's own needs go on the Libs line, since `pkg-config --libs`
# leaves out Libs.private unless given --static.
set(mirrorix_pc_libs "Libs: -L\${libdir} -lmirrorix")
if(mirrorix_system_libs AND BUILD_SHARED_LIBS)
  string(APPEND mirrorix_pc_libs "\nLibs.private: ${mirrorix_system_libs}")
elseif(mirrorix_system_libs)
  string(APPEND mirrorix_pc_libs " ${mirrorix_system_libs}")
endif()
configure_file(${PROJECT_SOURCE_DIR}/cmake/mirrorix.pc.in ${PROJECT_BINARY_DIR}/mirrorix.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/mirrorix.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig COMPONENT dev)
