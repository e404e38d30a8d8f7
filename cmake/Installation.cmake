# Installing the game the way Linux games are laid out, its Debian package (cpack -G DEB, from a
# build configured with -DTARVELIN_DEBIAN=ON) and its source tarball (cpack --config
# CPackSourceConfig.cmake).
#
#   bin/tarvelin, bin/tarvelin-editeur the launcher (lanceur/), under two names: sets up the
#                                      player's own folder, composes the library of each game,
#                                      runs the game or the board editor (games/ in the Debian
#                                      package, Debian's place)
#   lib/games/tarvelin/tarvelin        the game itself, and beside it the board editor
#   share/games/tarvelin/              icone.png, asset/img, asset/data, asset/font/police.ttf
#   share/applications/, share/icons/hicolor/<N>x<N>/apps/, share/man/man6/
#   share/metainfo/<id>.metainfo.xml   what software centres list
#   share/doc/tarvelin/                copyright (machine-readable), changelog.gz
#
# The game opens every file relative to its working folder; the launcher finds the data folder
# from its own place, so any prefix works.
include(GNUInstallDirs)

set(TARVELIN_INSTALL_DATADIR "${CMAKE_INSTALL_DATAROOTDIR}/games/tarvelin"
    CACHE STRING "Folder of the game's pictures, font and boards, relative to the prefix")
set(TARVELIN_INSTALL_GAMEDIR "lib/games/tarvelin"
    CACHE STRING "Folder of the game's executable, relative to the prefix")
# The programs on the PATH, the launchers: Debian keeps games in /usr/games.
if(TARVELIN_DEBIAN)
  set(TARVELIN_INSTALL_BINDIR games)
else()
  set(TARVELIN_INSTALL_BINDIR ${CMAKE_INSTALL_BINDIR})
endif()
set(TARVELIN_INSTALL_DOCDIR "${CMAKE_INSTALL_DATAROOTDIR}/doc/tarvelin")
# Open Sans Condensed Light from fonts-open-sans: the score panel's headings fit their strip only
# in a face this narrow. The game links to the system's copy, never ships one.
set(TARVELIN_SYSTEM_FONT /usr/share/fonts/truetype/open-sans/OpenSans-CondLight.ttf)
set(TARVELIN_MAINTAINER
    "Seed 3bdcbd26 maintainers <maintainers@users.noreply.c-seed-3bdcbd26.example>"
    CACHE STRING "Maintainer named in the Debian package")
# AppStream names a component by its project's domain, reversed.
set(TARVELIN_APPSTREAM_ID "example.c_seed_3bdcbd26.tarvelin"
    CACHE STRING "AppStream id of the game, the name of its metainfo file")
# The day this version was released, for the changelog and the metainfo: changed with the
# project's VERSION.
set(TARVELIN_DATE_VERSION 2026-12-15)

foreach(dossier TARVELIN_INSTALL_DATADIR TARVELIN_INSTALL_GAMEDIR TARVELIN_INSTALL_BINDIR)
  if(IS_ABSOLUTE "${${dossier}}")
    message(FATAL_ERROR "${dossier} must be relative to the prefix: the launcher finds the game "
                        "from its own place")
  endif()
endforeach()

# tarvelin_gzip(<file> <target> <variable>): <file>.gz, compressed as Debian wants (best ratio, no
# name nor time stamp, so the same input gives the same bytes); sets <variable> to the file to
# install, <file> itself when gzip is not at hand.
find_program(TARVELIN_GZIP gzip)
function(tarvelin_gzip fichier cible variable)
  if(TARVELIN_GZIP)
    add_custom_command(
      OUTPUT ${fichier}.gz
      COMMAND ${TARVELIN_GZIP} -9 -n -c ${fichier} > ${fichier}.gz
      DEPENDS ${fichier}
      COMMENT "Compressing ${fichier}")
    add_custom_target(${cible} ALL DEPENDS ${fichier}.gz)
    set(${variable} ${fichier}.gz PARENT_SCOPE)
  else()
    set(${variable} ${fichier} PARENT_SCOPE)
  endif()
endfunction()

# The folders the install writes into, relative to the prefix. Each install records which of them,
# and of their parents under the prefix, it had to make (install_dossiers.txt in the build
# folder), so that the `desinstaller` target (cmake/Desinstallation.cmake) removes those once
# empty, and no folder that was there before.
function(tarvelin_destinations)
  set_property(GLOBAL APPEND PROPERTY TARVELIN_DESTINATIONS ${ARGN})
endfunction()
install(CODE "
  file(STRINGS \"${PROJECT_BINARY_DIR}/install_destinations.txt\" destinations)
  set(prefixe \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\")
  foreach(destination IN LISTS destinations)
    set(chemin \"\${prefixe}/\${destination}\")
    while(NOT EXISTS \"\${chemin}\" AND NOT chemin STREQUAL prefixe)
      file(APPEND \"${PROJECT_BINARY_DIR}/install_dossiers.txt\" \"\${chemin}\\n\")
      get_filename_component(chemin \"\${chemin}\" DIRECTORY)
    endwhile()
  endforeach()
")
add_custom_target(desinstaller COMMAND ${CMAKE_COMMAND} -DDOSSIER=${PROJECT_BINARY_DIR} -P
                                       ${PROJECT_SOURCE_DIR}/cmake/Desinstallation.cmake)

# tarvelin_programme(<name> CIBLE <executable target> LANCEUR <launcher target>
#                    ENTREE <desktop entry> PAGE <man page template <name>.<section>.in>):
# a program of the game on the PATH. Its executable goes to the game folder, and its launcher,
# <name>, to the programs' folder (lanceur/ knows the paths between them). Its desktop entry and
# man page go to their places, and the metainfo names it.
function(tarvelin_programme nom)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "CIBLE;LANCEUR;ENTREE;PAGE" "")
  install(TARGETS ${arg_CIBLE} RUNTIME DESTINATION ${TARVELIN_INSTALL_GAMEDIR})
  install(TARGETS ${arg_LANCEUR} RUNTIME DESTINATION ${TARVELIN_INSTALL_BINDIR})
  tarvelin_destinations(${TARVELIN_INSTALL_GAMEDIR} ${TARVELIN_INSTALL_BINDIR})
  # The launcher finds the rest from its own place: the paths from its folder to the data and
  # to the executables.
  file(RELATIVE_PATH donnees "/prefixe/${TARVELIN_INSTALL_BINDIR}" "/prefixe/${TARVELIN_INSTALL_DATADIR}")
  file(RELATIVE_PATH programmes "/prefixe/${TARVELIN_INSTALL_BINDIR}" "/prefixe/${TARVELIN_INSTALL_GAMEDIR}")
  target_compile_definitions(${arg_LANCEUR} PRIVATE TARVELIN_LANCEUR_DONNEES="${donnees}"
                                                    TARVELIN_LANCEUR_PROGRAMMES="${programmes}")
  # A stripped install (cmake --install --strip, the package) also drops the compilers' notes,
  # as Debian's own packages do.
  if(CMAKE_STRIP)
    install(CODE "
      if(CMAKE_INSTALL_DO_STRIP)
        execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
          \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${TARVELIN_INSTALL_GAMEDIR}/$<TARGET_FILE_NAME:${arg_CIBLE}>\"
          \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${TARVELIN_INSTALL_BINDIR}/$<TARGET_FILE_NAME:${arg_LANCEUR}>\"
          COMMAND_ERROR_IS_FATAL ANY)
      endif()
    ")
  endif()

  install(FILES ${arg_ENTREE} DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications)
  tarvelin_destinations(${CMAKE_INSTALL_DATAROOTDIR}/applications)

  get_filename_component(page ${arg_PAGE} NAME_WLE)
  string(REGEX REPLACE ".*\\.([0-9])$" "\\1" section "${page}")
  configure_file(${arg_PAGE} ${PROJECT_BINARY_DIR}/dist/${page} @ONLY)
  tarvelin_gzip(${PROJECT_BINARY_DIR}/dist/${page} ${nom}_man page)
  install(FILES ${page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section})
  tarvelin_destinations(${CMAKE_INSTALL_MANDIR}/man${section})

  get_filename_component(entree ${arg_ENTREE} NAME)
  set_property(GLOBAL APPEND_STRING PROPERTY TARVELIN_LANCEMENTS
               "  <launchable type=\"desktop-id\">${entree}</launchable>\n")
  set_property(GLOBAL APPEND_STRING PROPERTY TARVELIN_BINAIRES "    <binary>${nom}</binary>\n")
endfunction()

# The game and its data. Another program on the PATH is one more tarvelin_programme() here,
# before the metainfo below lists them.
tarvelin_programme(tarvelin CIBLE tarvelin LANCEUR lanceur_tarvelin
                   ENTREE ${PROJECT_SOURCE_DIR}/dist/tarvelin.desktop
                   PAGE ${PROJECT_SOURCE_DIR}/dist/tarvelin.6.in)
tarvelin_programme(tarvelin-editeur CIBLE tarvelin-editeur LANCEUR lanceur_tarvelin-editeur
                   ENTREE ${PROJECT_SOURCE_DIR}/dist/tarvelin-editeur.desktop
                   PAGE ${PROJECT_SOURCE_DIR}/dist/tarvelin-editeur.6.in)
install(FILES ${PROJECT_SOURCE_DIR}/icone.png DESTINATION ${TARVELIN_INSTALL_DATADIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/asset/img DESTINATION ${TARVELIN_INSTALL_DATADIR}/asset
        FILES_MATCHING PATTERN "*.png")
install(FILES ${PROJECT_SOURCE_DIR}/asset/data/map.tvl
        DESTINATION ${TARVELIN_INSTALL_DATADIR}/asset/data)
tarvelin_destinations(${TARVELIN_INSTALL_DATADIR}/asset/img ${TARVELIN_INSTALL_DATADIR}/asset/data
                      ${TARVELIN_INSTALL_DATADIR}/asset/font)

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

# The icon at every size the generator draws.
file(GLOB TARVELIN_ICONES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/asset/icons/tarvelin-*.png)
foreach(icone IN LISTS TARVELIN_ICONES)
  string(REGEX REPLACE ".*/tarvelin-([0-9]+)\\.png$" "\\1" taille "${icone}")
  install(FILES ${icone} RENAME tarvelin.png
          DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/${taille}x${taille}/apps)
  tarvelin_destinations(${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/${taille}x${taille}/apps)
endforeach()

# What software centres show, with every program above as a way to start the game.
get_property(TARVELIN_LANCEMENTS GLOBAL PROPERTY TARVELIN_LANCEMENTS)
get_property(TARVELIN_BINAIRES GLOBAL PROPERTY TARVELIN_BINAIRES)
configure_file(${PROJECT_SOURCE_DIR}/dist/tarvelin.metainfo.xml.in
               ${PROJECT_BINARY_DIR}/dist/${TARVELIN_APPSTREAM_ID}.metainfo.xml @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/dist/${TARVELIN_APPSTREAM_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/metainfo)
tarvelin_destinations(${CMAKE_INSTALL_DATAROOTDIR}/metainfo)

# The licence, machine-readable, and the changelog of the version, dated the RFC 5322 way:
# Tomohiko Sakamoto's rule gives the day of the week.
string(REGEX MATCH "^([0-9]+)-([0-9]+)-([0-9]+)$" date "${TARVELIN_DATE_VERSION}")
math(EXPR annee "${CMAKE_MATCH_1}")
math(EXPR mois "${CMAKE_MATCH_2} - 1")
math(EXPR jour "${CMAKE_MATCH_3}")
set(decalages 0 3 2 5 0 3 5 1 4 6 2 4)
set(jours Sun Mon Tue Wed Thu Fri Sat)
set(mois_noms Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
set(annee_mars ${annee})
if(mois LESS 2)
  math(EXPR annee_mars "${annee} - 1")
endif()
list(GET decalages ${mois} decalage)
math(EXPR jour_semaine "(${annee_mars} + ${annee_mars} / 4 - ${annee_mars} / 100 \
                        + ${annee_mars} / 400 + ${decalage} + ${jour}) % 7")
list(GET jours ${jour_semaine} jour_semaine)
list(GET mois_noms ${mois} mois)
set(TARVELIN_DATE_CHANGELOG "${jour_semaine}, ${CMAKE_MATCH_3} ${mois} ${annee} 00:00:00 +0000")
configure_file(${PROJECT_SOURCE_DIR}/dist/changelog.in ${PROJECT_BINARY_DIR}/dist/changelog @ONLY)
tarvelin_gzip(${PROJECT_BINARY_DIR}/dist/changelog tarvelin_changelog changelog)
install(FILES ${PROJECT_SOURCE_DIR}/dist/copyright ${changelog}
        DESTINATION ${TARVELIN_INSTALL_DOCDIR})
tarvelin_destinations(${TARVELIN_INSTALL_DOCDIR})
get_property(destinations GLOBAL PROPERTY TARVELIN_DESTINATIONS)
list(REMOVE_DUPLICATES destinations)
list(JOIN destinations "\n" destinations)
file(WRITE ${PROJECT_BINARY_DIR}/install_destinations.txt "${destinations}\n")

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
      "libsfml-graphics2.5, libsfml-window2.5, libsfml-system2.5, libsfml-network2.5, libx11-6, libpng16-16, libfreetype6, zlib1g, fonts-open-sans")
endif()
# Only a build for the package has Debian's layout and flags; cpack -G DEB refuses any other.
set(CPACK_TARVELIN_DEBIAN ${TARVELIN_DEBIAN})
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/CPackTarvelin.cmake)

# The source tarball, tarvelin-<version>.tar.gz: the tree without build folders, git's files
# or the font copied from the system.
set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_PACKAGE_FILE_NAME tarvelin-${PROJECT_VERSION})
string(REGEX REPLACE "([][+.*()^$?|\\\\])" "\\\\\\1" racine "${PROJECT_SOURCE_DIR}")
set(CPACK_SOURCE_IGNORE_FILES "^${racine}/build[^/]*(/|$)" "^${racine}/\\.git(/|$)"
                              "^${racine}/\\.cache(/|$)" "^${racine}/asset/font/police\\.ttf$")
# The values above reach CPack as they are written, without a second round of escaping.
set(CPACK_VERBATIM_VARIABLES ON)
include(CPack)

if(TARVELIN_TESTS)
  set(essais ${PROJECT_SOURCE_DIR}/tests/install)
  add_test(NAME install_layout COMMAND bash ${essais}/layout.sh ${CMAKE_COMMAND}
                                       ${PROJECT_BINARY_DIR} ${PROJECT_SOURCE_DIR})
  # These play the game, each on a virtual display of its own.
  set(ecran $<TARGET_FILE:tarvelin_avec_ecran>)
  add_test(NAME install_launcher
           COMMAND ${ecran} bash ${essais}/launcher.sh ${CMAKE_COMMAND} ${PROJECT_BINARY_DIR})
  add_test(NAME install_deb
           COMMAND ${ecran} bash ${essais}/deb.sh ${CMAKE_COMMAND} ${CMAKE_CPACK_COMMAND}
                   ${PROJECT_BINARY_DIR} ${PROJECT_SOURCE_DIR} ${PROJECT_VERSION})
  add_test(NAME install_player_folder
           COMMAND ${ecran} bash ${essais}/player_folder.sh ${CMAKE_COMMAND} ${PROJECT_BINARY_DIR})
  add_test(NAME install_editor
           COMMAND ${ecran} bash ${essais}/editor.sh ${CMAKE_COMMAND} ${PROJECT_BINARY_DIR})
  add_test(NAME install_games_side_by_side
           COMMAND ${ecran} bash ${essais}/games_side_by_side.sh ${CMAKE_COMMAND} ${PROJECT_BINARY_DIR})
  add_test(NAME install_concurrent_starts
           COMMAND bash ${essais}/concurrent_starts.sh ${CMAKE_COMMAND} ${PROJECT_BINARY_DIR})
  add_test(NAME install_hostile_inputs
           COMMAND bash ${essais}/hostile.sh ${CMAKE_COMMAND} ${PROJECT_BINARY_DIR})
  set_tests_properties(install_concurrent_starts install_hostile_inputs PROPERTIES TIMEOUT 300)
  set_tests_properties(install_layout install_launcher install_deb install_editor
                       install_player_folder install_games_side_by_side install_concurrent_starts
                       install_hostile_inputs PROPERTIES LABELS installation)
  set_tests_properties(install_launcher install_editor install_player_folder
                       install_games_side_by_side PROPERTIES TIMEOUT 300)
  # The package test builds the game once more, from the source tarball.
  set_tests_properties(install_deb PROPERTIES TIMEOUT 1200)
endif()
