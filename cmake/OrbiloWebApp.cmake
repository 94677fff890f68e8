# The app for the browser: orbilo.js, orbilo.wasm and orbilo.data (the
# resources, preloaded to /resources, where the app finds them beside itself)
# in build-web/, with the page from web/ (tools/package-web). The threads need a page
# that is cross-origin isolated (tools/run-web sends the headers).
#
# Debian's binaryen 108 fails to optimise the app's module at -O2 ("call param
# types must match"): the objects are compiled at -O2 and the link is -O1.
# The fonts go cut down to the characters the texts use (tools/subset-fonts):
# the whole faces, CJK above all, would be most of the download.
file(GLOB_RECURSE web_font_inputs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/resources/*.xml
     ${PROJECT_SOURCE_DIR}/resources/Fonts/*.ttf ${PROJECT_SOURCE_DIR}/resources/Fonts/*.otf)
set(web_fonts ${CMAKE_BINARY_DIR}/fonts)
add_custom_command(
  OUTPUT ${web_fonts}.stamp
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${web_fonts}
  COMMAND ${PROJECT_SOURCE_DIR}/tools/subset-fonts ${PROJECT_SOURCE_DIR}/resources ${web_fonts}
  COMMAND ${CMAKE_COMMAND} -E touch ${web_fonts}.stamp
  DEPENDS ${web_font_inputs} ${PROJECT_SOURCE_DIR}/tools/subset-fonts
  COMMENT "Cutting the fonts down to the texts' characters")
add_custom_target(web-fonts DEPENDS ${web_fonts}.stamp)
add_dependencies(orbilo web-fonts)
file(GLOB_RECURSE web_resources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/resources/* ${PROJECT_SOURCE_DIR}/web/*)
set_target_properties(orbilo PROPERTIES LINK_DEPENDS "${web_fonts}.stamp;${web_resources}")

file(WRITE ${CMAKE_BINARY_DIR}/library-functions.json "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")
set_target_properties(orbilo PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/..)
target_link_options(
  orbilo PRIVATE
  -O1
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/resources@/resources"
  "SHELL:--exclude-file */resources/Fonts/*.ttf"
  "SHELL:--exclude-file */resources/Fonts/*.otf"
  "SHELL:--preload-file ${web_fonts}@/resources/Fonts"
  -sALLOW_MEMORY_GROWTH=1
  -sMIN_WEBGL_VERSION=2
  -sMAX_WEBGL_VERSION=2
  # SDL's audio resumes the page's AudioContext on the first touch or click
  # (the names start with a $, which the shell must not see).
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/library-functions.json
  -sEXIT_RUNTIME=0
  # The data folder in the browser's persistent storage.
  -lidbfs.js
  "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/web/persistent-storage.js"
  # Workers made before main starts: a thread asked for later starts only once
  # the page's script runs again, which a join on the main thread never lets it.
  -sPTHREAD_POOL_SIZE=12)
# The page, its manifest, icons and service worker, and gzip copies beside the files.
add_custom_command(TARGET orbilo POST_BUILD COMMAND ${PROJECT_SOURCE_DIR}/tools/package-web ${CMAKE_BINARY_DIR}/..
                   COMMENT "Packaging the page, its offline worker and compressed copies")
