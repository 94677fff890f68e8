# The app for the browser: orbilo.js, orbilo.wasm and orbilo.data (the
# resources, preloaded to /resources, where the app finds them beside itself)
# in build-web/; web/index.html is copied beside them. The threads need a page
# that is cross-origin isolated (tools/run-web sends the headers).
#
# Debian's binaryen 108 fails to optimise the app's module at -O2 ("call param
# types must match"): the objects are compiled at -O2 and the link is -O1.
file(WRITE ${CMAKE_BINARY_DIR}/library-functions.json "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")
set_target_properties(orbilo PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/..)
target_link_options(
  orbilo PRIVATE
  -O1
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/resources@/resources"
  -sALLOW_MEMORY_GROWTH=1
  -sMIN_WEBGL_VERSION=2
  -sMAX_WEBGL_VERSION=2
  # SDL's audio resumes the page's AudioContext on the first touch or click
  # (the names start with a $, which the shell must not see).
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/library-functions.json
  -sEXIT_RUNTIME=0
  # Workers made before main starts: a thread asked for later starts only once
  # the page's script runs again, which a join on the main thread never lets it.
  -sPTHREAD_POOL_SIZE=12)
configure_file(${PROJECT_SOURCE_DIR}/web/index.html ${CMAKE_BINARY_DIR}/../index.html COPYONLY)
