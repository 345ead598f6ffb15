# Gives a subsystem library an include folder of its own, so that the build
# holds the layers: every source includes headers as "subsystem/name.h", and
# such an include resolves only in targets that link the subsystem's library.
# The folder build/include/<subsystem>/ holds one symbolic link,
# <subsystem> -> src/<subsystem>; headers are edited in src/ as ever.
function(mirrorix_include_folder target subsystem)
  set(folder ${PROJECT_BINARY_DIR}/include/${subsystem})
  file(MAKE_DIRECTORY ${folder})
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${subsystem} ${folder}/${subsystem} SYMBOLIC)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${folder})
  else()
    target_include_directories(${target} PUBLIC ${folder})
  endif()
endfunction()
