# Whether a build whose MIRRORIX_PYTHON is AUTO makes the Python module
# (python/CMakeLists.txt): a native build of libmirrorix and the tests
# (whose python_module test installs the module this build makes), without
# sanitizers (a module built with them loads only into an interpreter
# started with their runtime), where pybind11 and the Python headers are
# found. The module is
# built for /usr/bin/python3 where there is one, as the python_module test
# installs it there (tests/packaging/check_python_module.sh); Python_EXECUTABLE
# names another.
#   mirrorix_find_python_module_tools(<result variable>)
function(mirrorix_find_python_module_tools result)
  set(${result} OFF PARENT_SCOPE)
  if(NOT MIRRORIX_LIBRARY OR NOT MIRRORIX_TESTS OR CMAKE_CROSSCOMPILING OR EMSCRIPTEN OR WIN32 OR MIRRORIX_SANITIZE
     OR MIRRORIX_SANITIZE_THREAD OR MIRRORIX_FUZZ)
    return()
  endif()
  if(NOT Python_EXECUTABLE AND EXISTS /usr/bin/python3)
    set(Python_EXECUTABLE /usr/bin/python3 CACHE FILEPATH "The Python the module is built for")
  endif()
  find_package(Python COMPONENTS Interpreter Development.Module QUIET)
  if(NOT Python_FOUND)
    message(STATUS "Python module not built: no Python interpreter with its headers (python3-dev)")
    return()
  endif()
  find_package(pybind11 2.6 CONFIG QUIET)
  if(NOT pybind11_FOUND)
    message(STATUS "Python module not built: pybind11 not found (pybind11-dev)")
    return()
  endif()
  set(${result} ON PARENT_SCOPE)
endfunction()
