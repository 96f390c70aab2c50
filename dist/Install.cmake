# SPDX-License-Identifier: GPL-3.0-or-later
# The install and the Debian package, in the layout Debian gives games: PREFIX/games/bogrin
# finds PREFIX/share/games/bogrin/data, so the install may be moved as a whole.
include(GNUInstallDirs)
set(BOGRIN_GAME_DATA ${CMAKE_INSTALL_DATADIR}/games/bogrin)
set(BOGRIN_DOC ${CMAKE_INSTALL_DATADIR}/doc/bogrin)
set(BOGRIN_ICON_SIZES 16 32 48 64 128 256)
set(DIST_DIR ${CMAKE_SOURCE_DIR}/dist)

# The manual and the changelog go out compressed, without a name or time inside, so that the
# same sources give the same bytes.
set(BOGRIN_GZIPPED)
foreach(file bogrin.6 changelog)
  set(gz ${CMAKE_BINARY_DIR}/dist/${file}.gz)
  add_custom_command(
    OUTPUT ${gz}
    COMMAND ${CMAKE_COMMAND} -E copy ${DIST_DIR}/${file} ${CMAKE_BINARY_DIR}/dist/${file}
    COMMAND gzip -9nf ${CMAKE_BINARY_DIR}/dist/${file}
    DEPENDS ${DIST_DIR}/${file}
    COMMENT "Compressing ${file}"
    VERBATIM)
  list(APPEND BOGRIN_GZIPPED ${gz})
endforeach()
add_custom_target(dist_files ALL DEPENDS ${BOGRIN_GZIPPED})

install(TARGETS bogrin RUNTIME DESTINATION games)
install(DIRECTORY ${CMAKE_BINARY_DIR}/data/ DESTINATION ${BOGRIN_GAME_DATA}/data
  PATTERN "*.types" EXCLUDE)
install(FILES ${DIST_DIR}/org.bogrin.Bogrin.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${DIST_DIR}/org.bogrin.Bogrin.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${DIST_DIR}/org.bogrin.Bogrin.mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
  RENAME org.bogrin.Bogrin.xml)
install(FILES ${CMAKE_BINARY_DIR}/dist/bogrin.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${DIST_DIR}/copyright ${CMAKE_BINARY_DIR}/dist/changelog.gz DESTINATION ${BOGRIN_DOC})
foreach(size ${BOGRIN_ICON_SIZES})
  install(FILES ${CMAKE_BINARY_DIR}/data/icons/hicolor/${size}x${size}/apps/bogrin.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${CMAKE_BINARY_DIR}/data/icons/hicolor/scalable/apps/bogrin.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

set(CPACK_PACKAGE_NAME bogrin)
set(CPACK_PACKAGE_VENDOR "Bogrin developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "side-scrolling platform game about a man with enormous feet")
set(CPACK_PACKAGE_DESCRIPTION_FILE ${DIST_DIR}/description.txt)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Bogrin developers <bogrin@example.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
# The dependencies come from the libraries the binary links.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)

if(BUILD_TESTING)
  # lintian judges only a hardened build: a debug or sanitizer build is not one to ship.
  set(lint "")
  if(BOGRIN_HARDENED)
    set(lint --lintian)
  endif()
  add_test(NAME Install.RunsFromAnUnrelatedFolder COMMAND ${DIST_DIR}/install-test.sh ${CMAKE_BINARY_DIR} ${lint})
  set_tests_properties(Install.RunsFromAnUnrelatedFolder PROPERTIES
    ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy;ASAN_OPTIONS=detect_leaks=0" TIMEOUT 300)
endif()
