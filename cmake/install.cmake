# What `cmake --install` puts where, and the Debian package made of it (`cpack -G DEB`, or the
# `package` target): scripts/package_test.sh builds, installs and removes that package.
#
#   bin/vorandel                                        the program
#   share/vorandel/assets/                              its sounds, fonts and translations
#   share/applications/io.github.vorandel.Vorandel.desktop
#   share/metainfo/io.github.vorandel.Vorandel.metainfo.xml
#   share/icons/hicolor/{16x16,...,512x512,scalable}/apps/io.github.vorandel.Vorandel.{png,svg}
#   share/man/man6/vorandel.6.gz
#
# The program finds its files from its own place, as bin/../share/vorandel/assets
# (src/platform/assets.cpp); so bin/ and share/ stay side by side under one prefix.

include(GNUInstallDirs)

set(VORANDEL_APP_ID io.github.vorandel.Vorandel)
set(VORANDEL_PACKAGING_DIR ${CMAKE_CURRENT_SOURCE_DIR}/packaging)

if(NOT CMAKE_INSTALL_BINDIR STREQUAL "bin" OR NOT CMAKE_INSTALL_DATADIR STREQUAL "share")
  message(WARNING "vorandel finds its files in ../share/vorandel/assets from its own folder; "
                  "with CMAKE_INSTALL_BINDIR '${CMAKE_INSTALL_BINDIR}' and CMAKE_INSTALL_DATADIR "
                  "'${CMAKE_INSTALL_DATADIR}' the installed game needs VORANDEL_ASSETS")
endif()

install(TARGETS vorandel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The asset folder the build fills, but for the fallback fonts it copies from Debian's font
# packages: installed, the game links to those packages' files instead (the package depends on
# them), so that each is on the disk once and gets the distribution's updates. The links serve
# an install under the home folder too, since the build needed the same files.
set(fallback_fonts ${VORANDEL_DROID_FALLBACK} ${VORANDEL_SYMBOLA})
set(fallback_excludes)
foreach(font ${fallback_fonts} Symbola-Symbols.ttf)
  get_filename_component(name ${font} NAME)
  list(APPEND fallback_excludes PATTERN ${name} EXCLUDE)
endforeach()
if(NOT VORANDEL_FALLBACK_FONTS)
  set(fallback_excludes)  # then a Symbola subset made on request is the only one there is
endif()
set(VORANDEL_INSTALL_ASSETS ${CMAKE_INSTALL_DATADIR}/vorandel/assets)
install(DIRECTORY ${VORANDEL_ASSET_FOLDER}/ DESTINATION ${VORANDEL_INSTALL_ASSETS}
        ${fallback_excludes})
if(VORANDEL_FALLBACK_FONTS)
  set(links ${CMAKE_BINARY_DIR}/installed-font-links)
  file(MAKE_DIRECTORY ${links})
  foreach(font ${fallback_fonts})
    get_filename_component(name ${font} NAME)
    file(CREATE_LINK ${font} ${links}/${name} SYMBOLIC)
    install(FILES ${links}/${name} DESTINATION ${VORANDEL_INSTALL_ASSETS}/fonts)
  endforeach()
endif()

# The icon in the sizes a desktop's hicolor theme asks for, drawn by the game's own tool.
set(icon_sizes 16 24 32 48 64 128 256 512)
set(icon_dir ${CMAKE_BINARY_DIR}/icons)
set(icon_files ${icon_dir}/icon.svg)
foreach(size ${icon_sizes})
  list(APPEND icon_files ${icon_dir}/icon-${size}.png)
endforeach()
add_custom_command(
  OUTPUT ${icon_files}
  COMMAND vorandel_icons ${icon_dir} ${icon_sizes}
  DEPENDS vorandel_icons
  COMMENT "Drawing the desktop icons"
  VERBATIM)
add_custom_target(vorandel_desktop_icons ALL DEPENDS ${icon_files})
foreach(size ${icon_sizes})
  install(FILES ${icon_dir}/icon-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${VORANDEL_APP_ID}.png)
endforeach()
install(FILES ${icon_dir}/icon.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${VORANDEL_APP_ID}.svg)

install(FILES ${VORANDEL_PACKAGING_DIR}/${VORANDEL_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${VORANDEL_PACKAGING_DIR}/${VORANDEL_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The manual, with the project's version in its title, compressed as Debian keeps them (-n: no
# name or time inside, the same bytes each build).
find_program(GZIP gzip REQUIRED)
configure_file(${VORANDEL_PACKAGING_DIR}/vorandel.6 ${CMAKE_BINARY_DIR}/man/vorandel.6 @ONLY)
set(man_page ${CMAKE_BINARY_DIR}/man/vorandel.6.gz)
add_custom_command(
  OUTPUT ${man_page}
  COMMAND ${GZIP} -9nkf ${CMAKE_BINARY_DIR}/man/vorandel.6
  DEPENDS ${CMAKE_BINARY_DIR}/man/vorandel.6
  VERBATIM)
add_custom_target(vorandel_man_page ALL DEPENDS ${man_page})
install(FILES ${man_page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# The Debian package: vorandel_VERSION_ARCH.deb, with the program stripped and the libraries it
# links found by dpkg-shlibdeps (dpkg-dev).
set(VORANDEL_PACKAGE_MAINTAINER "The Vorandel developers <maintainers@vorandel.invalid>"
    CACHE STRING "The Debian package's maintainer, as NAME <EMAIL>")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vorandel)
set(CPACK_PACKAGE_VENDOR "The Vorandel developers")
set(CPACK_PACKAGE_CONTACT ${VORANDEL_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "pass-and-play race board game for 2 to 4 players")
# The long description, in lines under 80 columns as Debian's tools want them.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "Vorandel is a board game of the Parchis family. Two to four people share\n"
       "one window, or one person plays against one or three computer seats, on a\n"
       "cross-shaped board with a ring of 68 cells, walls, kills, bonuses and two\n"
       "dice. A game left half-way goes on from where it stopped.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
if(VORANDEL_FALLBACK_FONTS)
  # The packages behind the linked fallback fonts; dpkg-shlibdeps adds the libraries.
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-droid-fallback, fonts-symbola")
endif()
include(CPack)
