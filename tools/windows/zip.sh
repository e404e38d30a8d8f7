#!/usr/bin/env bash
# Makes the zip for Windows players, build/windows/tarvelin-<version>-windows-x64.zip, from this
# Debian machine: the Windows libraries (tools/windows/chaine.sh, cached), the cross build of the
# game, the editor, the tools and their unit tests, then cpack. Run it as root the first time.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../setup.sh"

installer_paquets "${paquets_jeu[@]}"
poser_police
dependances=$("$racine/tools/windows/chaine.sh")
construire "$racine/build/windows" all -DCMAKE_TOOLCHAIN_FILE="$racine/cmake/mingw-w64.cmake" \
    -DTARVELIN_WINDOWS_DEPS="$dependances" "$@"
(cd "$racine/build/windows" && cpack -G ZIP >/dev/null)
ls "$racine"/build/windows/tarvelin-*-windows-x64.zip
