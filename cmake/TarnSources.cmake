# Every area of the tree is one static library made of the sources below its folder, so that adding a
# module needs no edit here. CONFIGURE_DEPENDS re-runs the glob when files appear or vanish.
# Sources under a folder named in TARN_SEPARATE_FOLDERS belong to a library of their own.
function(tarn_area_library name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       "${dir}/*.cpp" "${dir}/*.c")
  list(FILTER sources EXCLUDE REGEX "/ProcessMain\\.cpp$")
  foreach(folder IN LISTS TARN_SEPARATE_FOLDERS)
    list(FILTER sources EXCLUDE REGEX "^${folder}/")
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${PROJECT_SOURCE_DIR}/src")
  endif()
endfunction()

# Links a library's dependencies whether it is a static library or still an empty interface.
function(tarn_link name)
  get_target_property(type ${name} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_link_libraries(${name} INTERFACE ${ARGN})
  else()
    target_link_libraries(${name} PUBLIC ${ARGN})
  endif()
endfunction()
