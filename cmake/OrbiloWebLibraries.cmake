# The libraries of the web build, made by tools/build-web-deps into
# ORBILO_WEB_DEPS, under the target names that pkg-config and CMake's find
# modules give them in the native build. Each links its archive by path: emcc
# takes -lSDL2, -lz, -lpng or -lfreetype for its own ports, which it would
# download, and that cannot work offline.
set(ORBILO_WEB_DEPS "" CACHE PATH "The prefix that tools/build-web-deps printed")
if(NOT EXISTS "${ORBILO_WEB_DEPS}/lib/libSDL2.a")
  message(FATAL_ERROR "ORBILO_WEB_DEPS (${ORBILO_WEB_DEPS}) holds no libraries: run tools/build-web-deps")
endif()

# libc++ 13 has coroutines only in std::experimental, which clang 14 still
# takes with a warning (runtime/platform/compat.h).
add_compile_options(-Wno-deprecated-experimental-coroutine)
# Shared memory for the sound worker and the picture rasters' threads, as the
# libraries are built (tools/build-web-deps).
add_compile_options(-pthread)
add_link_options(-pthread)

# orbilo_web_library(<target> <archive>...): the archives in ORBILO_WEB_DEPS/lib,
# in the linker's order (a user before what it uses).
function(orbilo_web_library target)
  set(archives ${ARGN})
  list(TRANSFORM archives PREPEND ${ORBILO_WEB_DEPS}/lib/)
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set_target_properties(
    ${target} PROPERTIES INTERFACE_LINK_LIBRARIES "${archives}"
                         INTERFACE_INCLUDE_DIRECTORIES "${ORBILO_WEB_DEPS}/include;${ORBILO_WEB_DEPS}/include/SDL2")
endfunction()

orbilo_web_library(PkgConfig::PUGIXML libpugixml.a)
orbilo_web_library(PkgConfig::SDL2 libSDL2.a)
orbilo_web_library(ZLIB::ZLIB libz.a)
orbilo_web_library(PkgConfig::LIBDEFLATE libdeflate.a)
# SDL2_ttf shapes text with harfbuzz over freetype.
orbilo_web_library(PkgConfig::SDL2_TTF libSDL2_ttf.a libharfbuzz.a libfreetype.a libz.a libSDL2.a)
orbilo_web_library(PkgConfig::SDL2_IMAGE libSDL2_image.a libSDL2.a)
orbilo_web_library(PkgConfig::SDL2_MIXER libSDL2_mixer.a libSDL2.a)
# No threads library of its own: emscripten's libc has pthreads when -pthread is given.
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)
