# SPDX-License-Identifier: GPL-3.0-or-later
# The browser build's libraries: SDL2, SDL2_image and SDL2_mixer as web/build makes them from
# Debian's sources, and the browser's WebGL through Emscripten's OpenGL ES 2 library.
set(BOGRIN_WEB_DEPS "" CACHE PATH "The prefix web/build installs SDL2, SDL2_image and SDL2_mixer into")
if(NOT EXISTS ${BOGRIN_WEB_DEPS}/lib/libSDL2.a)
  message(FATAL_ERROR "No SDL2 for the browser in BOGRIN_WEB_DEPS=\"${BOGRIN_WEB_DEPS}\"; build with web/build")
endif()
target_include_directories(bogrin_libraries INTERFACE ${BOGRIN_WEB_DEPS}/include/SDL2)
target_link_libraries(bogrin_libraries INTERFACE
  ${BOGRIN_WEB_DEPS}/lib/libSDL2_image.a ${BOGRIN_WEB_DEPS}/lib/libSDL2_mixer.a ${BOGRIN_WEB_DEPS}/lib/libSDL2.a)
# The level reader reports a broken file by exception; the browser must catch it as Linux does.
target_compile_options(bogrin_libraries INTERFACE -fexceptions)
target_link_options(bogrin_libraries INTERFACE -fexceptions)
