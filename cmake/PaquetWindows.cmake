# The zip Windows players download, tarvelin-<version>-windows-x64.zip (cpack, from the Windows
# build): one folder holding everything the game reads, relative to where it is started.
#
#   Tarvelin.exe, tarvelin-editeur.exe   the launcher (lanceur/) under two names, linked
#                                        statically, with the game's icon
#   programmes/                          the game and the board editor themselves
#   icone.png, asset/img/, asset/data/map.tvl, asset/font/police.ttf and interface.ttf
#   LISEZMOI.txt                         how to play, in French
#   licences/                            ours, the font's and those of every library linked in
#                                        (dist/windows/licences.txt)
#
# The player's own boards are not in the folder: the launcher keeps them in the player's profile,
# %APPDATA%\Tarvelin\plateaux.tvl, which a newer zip unpacked elsewhere finds again. Each game runs
# in a folder of its own there, made by the launcher and removed when the game ends.
install(TARGETS lanceur_tarvelin lanceur_tarvelin-editeur RUNTIME DESTINATION .)
# Each program's linker map, beside it in the build: what was linked in, which the test of the
# licences reads (tests/windows/licences.sh).
set(TARVELIN_PROGRAMMES_ZIP tarvelin tarvelin-editeur lanceur_tarvelin lanceur_tarvelin-editeur)
foreach(programme ${TARVELIN_PROGRAMMES_ZIP})
  target_link_options(${programme} PRIVATE "LINKER:-Map=$<TARGET_FILE:${programme}>.map")
endforeach()
install(TARGETS tarvelin tarvelin-editeur RUNTIME DESTINATION programmes)
foreach(lanceur lanceur_tarvelin lanceur_tarvelin-editeur)
  target_compile_definitions(${lanceur} PRIVATE TARVELIN_LANCEUR_DONNEES="."
                                                TARVELIN_LANCEUR_PROGRAMMES="programmes")
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/icone.png DESTINATION .)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/asset/img DESTINATION asset FILES_MATCHING PATTERN "*.png")
install(FILES ${PROJECT_SOURCE_DIR}/asset/data/map.tvl DESTINATION asset/data)
# Windows has no font package to link to: the zip carries Open Sans Condensed Light itself.
set(TARVELIN_SYSTEM_FONT /usr/share/fonts/truetype/open-sans/OpenSans-CondLight.ttf)
install(FILES ${TARVELIN_SYSTEM_FONT} RENAME police.ttf DESTINATION asset/font)
# The editor's text font, Open Sans Regular of the same package (Linux reads the system's file).
install(FILES /usr/share/fonts/truetype/open-sans/OpenSans-Regular.ttf RENAME interface.ttf
        DESTINATION asset/font)

# Notepad of older Windows shows a file as one line unless its lines end in CR LF.
configure_file(${PROJECT_SOURCE_DIR}/dist/windows/LISEZMOI.txt.in
               ${PROJECT_BINARY_DIR}/dist/LISEZMOI.txt @ONLY NEWLINE_STYLE CRLF)
install(FILES ${PROJECT_BINARY_DIR}/dist/LISEZMOI.txt DESTINATION .)

# The licences: the libraries' from their Debian source packages, as tools/windows/toolchain.sh
# kept them beside the libraries; the font's from its Debian package, with the licence's text.
get_filename_component(TARVELIN_WINDOWS_LICENCES ${TARVELIN_WINDOWS_DEPS}/licences ABSOLUTE)
file(GLOB TARVELIN_LICENCES_BIBLIOTHEQUES ${TARVELIN_WINDOWS_LICENCES}/*.txt)
if(NOT TARVELIN_LICENCES_BIBLIOTHEQUES)
  message(FATAL_ERROR "No licences in ${TARVELIN_WINDOWS_LICENCES}: run tools/windows/toolchain.sh")
endif()
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE RENAME Tarvelin.txt DESTINATION licences)
install(FILES ${TARVELIN_LICENCES_BIBLIOTHEQUES} DESTINATION licences)
install(FILES /usr/share/doc/fonts-open-sans/copyright RENAME OpenSans-debian-copyright.txt
        DESTINATION licences)
# The system's libraries linked in (zlib, MinGW-w64's runtime and winpthreads, GCC's runtime):
# each package's copyright file, named as the table says.
file(STRINGS ${PROJECT_SOURCE_DIR}/dist/windows/licences.txt TARVELIN_TABLE_LICENCES
     REGEX "^[a-z0-9][^ ]* ")
foreach(ligne ${TARVELIN_TABLE_LICENCES})
  string(REPLACE " " ";" ligne "${ligne}")
  list(GET ligne 0 paquet)
  list(GET ligne 1 nom)
  if(NOT paquet MATCHES "^prefix/")
    install(FILES /usr/share/doc/${paquet}/copyright RENAME ${nom} DESTINATION licences)
  endif()
endforeach()
install(FILES /usr/share/common-licenses/Apache-2.0 RENAME OpenSans-Apache-2.0.txt
        DESTINATION licences)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME tarvelin)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME tarvelin-${PROJECT_VERSION}-windows-x64)
set(CPACK_STRIP_FILES ON)
set(CPACK_VERBATIM_VARIABLES ON)
include(CPack)
