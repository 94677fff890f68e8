# One library per source folder, and a build that refuses an include against
# the declared direction of the layers.
#
# orbilo_module(<folder> [DEPENDS <module folder>...]) makes the library
# orbilo_<folder> from <folder>/**.cpp. Its sources find headers through a
# folder of its own that holds a link to <folder> and nothing else; a module it
# depends on adds its own folder the same way. So `#include "panels/x.h"` in a
# module that does not depend on panels, directly or through another module,
# finds no file and stops the build.
function(orbilo_module folder)
  cmake_parse_arguments(MODULE "" "" "DEPENDS" ${ARGN})
  string(REPLACE "/" "_" name ${folder})
  set(target orbilo_${name})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
  add_library(${target} STATIC ${sources})

  set(view ${CMAKE_BINARY_DIR}/include-views/${name})
  file(MAKE_DIRECTORY ${view})
  if(NOT EXISTS ${view}/${folder})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${view}/${folder} SYMBOLIC)
  endif()
  target_include_directories(${target} PUBLIC ${view})

  foreach(dependency ${MODULE_DEPENDS})
    string(REPLACE "/" "_" dependency ${dependency})
    target_link_libraries(${target} PUBLIC orbilo_${dependency})
  endforeach()
  set(ORBILO_MODULE_TARGET ${target} PARENT_SCOPE)
endfunction()
