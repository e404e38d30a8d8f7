#!/usr/bin/env bash
# Makes the zip for Windows players, build/zip/tarvelin-<version>-windows-x64.zip, from this
# Debian machine: the Windows libraries (tools/windows/toolchain.sh, cached), the cross build of what
# the zip holds in a folder of its own (no tests, no tools), then cpack. Run it as root the first
# time: it installs the packages that doc/windows.md names.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../setup.sh"

installer_paquets "${paquets_windows[@]}"
poser_police
dependances=$(bibliotheques_windows)
construire "$racine/build/zip" all -DCMAKE_TOOLCHAIN_FILE="$racine/cmake/mingw-w64.cmake" \
    -DTARVELIN_WINDOWS_DEPS="$dependances" -DTARVELIN_TESTS=OFF "$@"
(cd "$racine/build/zip" && cpack -G ZIP >/dev/null)
ls "$racine"/build/zip/tarvelin-*-windows-x64.zip
