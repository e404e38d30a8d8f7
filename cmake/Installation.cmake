# Installing the game the way Linux games are laid out, and its Debian package (cpack -G DEB).
#
#   bin/tarvelin                       launcher: goes into the data folder, runs the game
#   lib/games/tarvelin/tarvelin        the game itself
#   share/games/tarvelin/              icone.png, asset/img, asset/data, asset/font/police.ttf
#   share/applications/, share/icons/hicolor/<N>x<N>/apps/, share/man/man6/
#
# The game opens every file relative to its working folder; the launcher finds the data folder
# from its own place, so any prefix works.
include(GNUInstallDirs)

set(TARVELIN_INSTALL_DATADIR "${CMAKE_INSTALL_DATAROOTDIR}/games/tarvelin"
    CACHE STRING "Folder of the game's pictures, font and boards, relative to the prefix")
set(TARVELIN_INSTALL_GAMEDIR "lib/games/tarvelin"
    CACHE STRING "Folder of the game's executable, relative to the prefix")
# Open Sans Condensed Light from fonts-open-sans: the score panel's headings fit their strip only
# in a face this narrow. The game links to the system's copy, never ships one.
set(TARVELIN_SYSTEM_FONT /usr/share/fonts/truetype/open-sans/OpenSans-CondLight.ttf)
set(TARVELIN_MAINTAINER
    "Seed 3bdcbd26 maintainers <maintainers@users.noreply.c-seed-3bdcbd26.example>"
    CACHE STRING "Maintainer named in the Debian package")

foreach(dossier TARVELIN_INSTALL_DATADIR TARVELIN_INSTALL_GAMEDIR CMAKE_INSTALL_BINDIR)
  if(IS_ABSOLUTE "${${dossier}}")
    message(FATAL_ERROR "${dossier} must be relative to the prefix: the launcher finds the game "
                        "from its own place")
  endif()
endforeach()

# The game and its data.
install(TARGETS tarvelin RUNTIME DESTINATION ${TARVELIN_INSTALL_GAMEDIR})
install(FILES ${PROJECT_SOURCE_DIR}/icone.png DESTINATION ${TARVELIN_INSTALL_DATADIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/asset/img DESTINATION ${TARVELIN_INSTALL_DATADIR}/asset
        FILES_MATCHING PATTERN "*.png")
install(FILES ${PROJECT_SOURCE_DIR}/asset/data/map.tvl
        DESTINATION ${TARVELIN_INSTALL_DATADIR}/asset/data)

# The font is a link to the font package's file. Under /usr (the Debian package) the link is
# relative, as Debian links within /usr are; under any other prefix it must be absolute.
install(CODE "
  set(dossier \"\${CMAKE_INSTALL_PREFIX}/${TARVELIN_INSTALL_DATADIR}/asset/font\")
  set(cible \"${TARVELIN_SYSTEM_FONT}\")
  string(FIND \"\${cible}\" \"\${CMAKE_INSTALL_PREFIX}/\" debut)
  if(debut EQUAL 0)
    file(RELATIVE_PATH cible \"\${dossier}\" \"\${cible}\")
  endif()
  file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${dossier}\")
  message(STATUS \"Installing: \$ENV{DESTDIR}\${dossier}/police.ttf -> \${cible}\")
  file(CREATE_LINK \"\${cible}\" \"\$ENV{DESTDIR}\${dossier}/police.ttf\" SYMBOLIC)
  list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\$ENV{DESTDIR}\${dossier}/police.ttf\")
")

# The launcher, with the paths from its own folder to the data and to the game.
file(RELATIVE_PATH TARVELIN_LANCEUR_DONNEES "/prefixe/${CMAKE_INSTALL_BINDIR}"
     "/prefixe/${TARVELIN_INSTALL_DATADIR}")
file(RELATIVE_PATH TARVELIN_LANCEUR_JEU "/prefixe/${CMAKE_INSTALL_BINDIR}"
     "/prefixe/${TARVELIN_INSTALL_GAMEDIR}/tarvelin")
configure_file(${PROJECT_SOURCE_DIR}/dist/tarvelin.in ${PROJECT_BINARY_DIR}/dist/tarvelin @ONLY)
install(PROGRAMS ${PROJECT_BINARY_DIR}/dist/tarvelin DESTINATION ${CMAKE_INSTALL_BINDIR})

# Desktop entry and its icon at every size the generator draws.
install(FILES ${PROJECT_SOURCE_DIR}/dist/tarvelin.desktop
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications)
file(GLOB TARVELIN_ICONES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/asset/icons/tarvelin-*.png)
foreach(icone IN LISTS TARVELIN_ICONES)
  string(REGEX REPLACE ".*/tarvelin-([0-9]+)\\.png$" "\\1" taille "${icone}")
  install(FILES ${icone} RENAME tarvelin.png
          DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/${taille}x${taille}/apps)
endforeach()

# Man page, gzip'd as Debian wants them when gzip is at hand.
configure_file(${PROJECT_SOURCE_DIR}/dist/tarvelin.6.in ${PROJECT_BINARY_DIR}/dist/tarvelin.6
               @ONLY)
find_program(TARVELIN_GZIP gzip)
if(TARVELIN_GZIP)
  add_custom_command(
    OUTPUT ${PROJECT_BINARY_DIR}/dist/tarvelin.6.gz
    COMMAND ${TARVELIN_GZIP} -9 -n -c ${PROJECT_BINARY_DIR}/dist/tarvelin.6
            > ${PROJECT_BINARY_DIR}/dist/tarvelin.6.gz
    DEPENDS ${PROJECT_BINARY_DIR}/dist/tarvelin.6
    COMMENT "Compressing the man page")
  add_custom_target(tarvelin_man ALL DEPENDS ${PROJECT_BINARY_DIR}/dist/tarvelin.6.gz)
  install(FILES ${PROJECT_BINARY_DIR}/dist/tarvelin.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
else()
  install(FILES ${PROJECT_BINARY_DIR}/dist/tarvelin.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
endif()

# The Debian package.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tarvelin)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${TARVELIN_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TARVELIN_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "two-player race to a diamond on one keyboard")
# Debian shows the long description as it is written: lines under 80 columns.
set(CPACK_PACKAGE_DESCRIPTION
    "Two players share one keyboard and one screen, each steering a pawn across a
board of 10 rows by 14 columns. Crates block the way, keys open mines, and the
first pawn to reach a diamond wins the game; after 60 seconds without a diamond
the game is a draw. Scores add up over the games of a match, each played on a
board drawn at random from a library of fair boards.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
# dpkg-shlibdeps (dpkg-dev) reads the libraries the game links and names their packages with
# the versions they need, libc and libstdc++ included. Without it the SFML libraries are named
# by hand.
find_program(TARVELIN_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(TARVELIN_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-open-sans")
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS
      "libsfml-graphics2.5, libsfml-window2.5, libsfml-system2.5, libsfml-network2.5, libx11-6, fonts-open-sans")
endif()
include(CPack)

if(TARVELIN_TESTS)
  set(essais ${PROJECT_SOURCE_DIR}/tests/install)
  add_test(NAME install_layout COMMAND bash ${essais}/disposition.sh ${CMAKE_COMMAND}
                                       ${PROJECT_BINARY_DIR} ${PROJECT_SOURCE_DIR})
  add_test(NAME install_launcher
           COMMAND bash ${essais}/lanceur.sh ${CMAKE_COMMAND} ${PROJECT_BINARY_DIR})
  add_test(NAME install_deb COMMAND bash ${essais}/paquet.sh ${CMAKE_CPACK_COMMAND}
                                    ${PROJECT_BINARY_DIR} ${PROJECT_SOURCE_DIR} ${PROJECT_VERSION})
  # These two play the game on the X display the end-to-end tests share, hence their lock.
  set_tests_properties(install_launcher install_deb PROPERTIES RESOURCE_LOCK x_display TIMEOUT 300)
endif()
