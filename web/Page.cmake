# SPDX-License-Identifier: GPL-3.0-or-later
# The browser build of the game: bogrin.js and bogrin.wasm, the data folder packed once into
# bogrin.data, and the page that starts them.
if(NOT BOGRIN_DATA_FROM)
  message(FATAL_ERROR "A browser build packs the data folder of a native build: set BOGRIN_DATA_FROM")
endif()
set_target_properties(bogrin PROPERTIES SUFFIX .js)
target_link_options(bogrin PRIVATE
  -sALLOW_MEMORY_GROWTH=1
  -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=1
  -sFORCE_FILESYSTEM=1 -lidbfs.js
  # SDL's JavaScript calls these, which Emscripten's link does not see (a file: the shell would
  # take their dollar signs).
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library-functions.json
  -sEXPORTED_RUNTIME_METHODS=[FS,callMain]
  -sINVOKE_RUN=0
  --preload-file ${BOGRIN_DATA_FROM}@/data --exclude-file *.types)
set_property(TARGET bogrin APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/index.html)
configure_file(${CMAKE_SOURCE_DIR}/web/index.html ${CMAKE_BINARY_DIR}/index.html COPYONLY)
