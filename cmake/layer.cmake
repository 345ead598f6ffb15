# Declares one layer of src/ (a subsystem, the command line's library or the
# extras) once, and makes from that one declaration every form the build
# needs. A layer's sources are compiled once, into the static library
# mirrorix_<name> that the tools, tests, benchmarks and fuzz targets link;
# libmirrorix (cmake/library.cmake) is archived or linked from the very same
# objects. So that one set of objects serves both, a build that makes
# libmirrorix compiles them as the library needs them:
#   - position independent, since libmirrorix may be a shared object, and the
#     static one is linked into shared objects (the Python module);
#   - with whole-program optimisation, as the tools' speed needs it, in
#     "fat" objects: each holds its plain machine code beside the compiler's
#     intermediate form. The tools' link optimises the whole program from the
#     intermediate form; libmirrorix is made from the plain code alone (the
#     intermediate form is stripped from the archive), so any compiler
#     version links it. Only GCC is asked for fat objects; with another
#     compiler a build that makes libmirrorix compiles the layers without
#     whole-program optimisation;
#   - with hidden visibility when libmirrorix is shared, so that only what
#     include/mirrorix/export.h marks is exported.
#
#   mirrorix_layer(<name> [IN_LIBRARY] [SOURCES <file>...]
#                  [PUBLIC <target>...] [PRIVATE <target>...])
#
# SOURCES: the layer's .cpp files; a layer without any is header-only (an
# INTERFACE library, whose PUBLIC links are its interface). PUBLIC and
# PRIVATE: the libraries it links, as target_link_libraries takes them; the
# links state the layers (see the top CMakeLists.txt). IN_LIBRARY: the
# layer's objects go into libmirrorix. Every layer gets its include folder
# (cmake/include_folder.cmake) and, if compiled, the project's warnings.
#
# The global properties MIRRORIX_LAYERS (every compiled layer) and
# MIRRORIX_LIBRARY_LAYERS (those IN_LIBRARY, in declaration order) list the
# targets for the library, the fuzz build and the tests.
include(${CMAKE_CURRENT_LIST_DIR}/include_folder.cmake)

function(mirrorix_layer name)
  cmake_parse_arguments(PARSE_ARGV 1 layer "IN_LIBRARY" "" "SOURCES;PUBLIC;PRIVATE")
  if(layer_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "mirrorix_layer(${name}): unknown arguments ${layer_UNPARSED_ARGUMENTS}")
  endif()
  set(target mirrorix_${name})

  if(NOT layer_SOURCES)
    if(layer_PRIVATE)
      message(FATAL_ERROR "mirrorix_layer(${name}): a header-only layer has no PRIVATE links")
    endif()
    add_library(${target} INTERFACE)
    mirrorix_include_folder(${target} ${name})
    target_link_libraries(${target} INTERFACE ${layer_PUBLIC})
    return()
  endif()

  add_library(${target} STATIC ${layer_SOURCES})
  mirrorix_include_folder(${target} ${name})
  target_link_libraries(${target} PUBLIC ${layer_PUBLIC} PRIVATE ${layer_PRIVATE} mirrorix_warnings)
  if(MIRRORIX_LIBRARY)
    set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ON)
    if(CMAKE_INTERPROCEDURAL_OPTIMIZATION)
      if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        # Given after the -fno-fat-lto-objects of CMake's own flags: the last one counts.
        target_compile_options(${target} PRIVATE -ffat-lto-objects)
      else()
        set_target_properties(${target} PROPERTIES INTERPROCEDURAL_OPTIMIZATION OFF)
      endif()
    endif()
    if(BUILD_SHARED_LIBS)
      set_target_properties(${target} PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
      target_compile_definitions(${target} PRIVATE MIRRORIX_SHARED)
    endif()
  endif()
  set_property(GLOBAL APPEND PROPERTY MIRRORIX_LAYERS ${target})
  if(layer_IN_LIBRARY)
    set_property(GLOBAL APPEND PROPERTY MIRRORIX_LIBRARY_LAYERS ${target})
  endif()
endfunction()
