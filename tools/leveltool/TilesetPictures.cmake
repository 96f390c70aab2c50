# SPDX-License-Identifier: GPL-3.0-or-later
# Puts each tile sheet the build drew beside the tileset (.tsx) that shows it in Tiled, so the
# maps open the same from any build folder. Run as: cmake -DFROM=TILES -DTO=TSX_DIR -P this
file(GLOB tilesets ${TO}/*.tsx)
foreach(tsx ${tilesets})
  file(READ ${tsx} text)
  string(REGEX MATCH "<image source=\"([^\"]+)\"" found "${text}")
  if(found AND EXISTS ${FROM}/${CMAKE_MATCH_1})
    file(COPY_FILE ${FROM}/${CMAKE_MATCH_1} ${TO}/${CMAKE_MATCH_1} ONLY_IF_DIFFERENT)
  endif()
endforeach()
