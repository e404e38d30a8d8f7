# Removes what `cmake --install` put under its prefix from this build folder:
#   cmake --build <build folder> --target desinstaller
# every file of install_manifest.txt, then every folder that an install from this build folder
# made and that is empty now, deepest first. Folders that were there before, and anything that is
# not the game's, stay.
cmake_minimum_required(VERSION 3.25)
if(NOT DEFINED DOSSIER)
  message(FATAL_ERROR "cmake -DDOSSIER=<build folder> -P Desinstallation.cmake")
endif()
if(NOT EXISTS "${DOSSIER}/install_manifest.txt")
  message(FATAL_ERROR "Rien à désinstaller : ${DOSSIER}/install_manifest.txt n'existe pas.")
endif()

file(STRINGS "${DOSSIER}/install_manifest.txt" fichiers)
set(parents "")
foreach(fichier IN LISTS fichiers)
  if(EXISTS "${fichier}" OR IS_SYMLINK "${fichier}")
    message(STATUS "Retiré : ${fichier}")
    file(REMOVE "${fichier}")
  endif()
  get_filename_component(parent "${fichier}" DIRECTORY)
  while(NOT parent STREQUAL "/" AND NOT parent STREQUAL "" AND NOT parent IN_LIST parents)
    list(APPEND parents "${parent}")
    get_filename_component(parent "${parent}" DIRECTORY)
  endwhile()
endforeach()

if(EXISTS "${DOSSIER}/install_dossiers.txt")
  file(STRINGS "${DOSSIER}/install_dossiers.txt" dossiers)
  # The longest paths first: a folder's subfolders go before it.
  list(REMOVE_DUPLICATES dossiers)
  list(SORT dossiers ORDER DESCENDING)
  foreach(dossier IN LISTS dossiers)
    # Only the folders of the files just removed: installs from this build folder into other
    # prefixes are recorded too.
    if(dossier IN_LIST parents AND IS_DIRECTORY "${dossier}" AND NOT IS_SYMLINK "${dossier}")
      file(GLOB contenu LIST_DIRECTORIES true "${dossier}/*" "${dossier}/.*")
      if(NOT contenu)
        message(STATUS "Retiré : ${dossier}/")
        file(REMOVE_RECURSE "${dossier}")
      endif()
    endif()
  endforeach()
endif()
file(REMOVE "${DOSSIER}/install_manifest.txt")
