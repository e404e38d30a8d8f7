#!/usr/bin/env bash
# The Windows part of the test command, on the X display it was given (DISPLAY): the Windows
# libraries (tools/windows/toolchain.sh, cached), the cross build in build/windows, then its tests
# under Wine: the unit tests, the files' Windows side, the DLLs the programs import, the zip, and
# the game and editor played through the Linux build's harness (build/tests, built before).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../setup.sh"

installer_paquets "${paquets_windows[@]}"
dependances=$(bibliotheques_windows)
# Configured each time: the Linux build's harness may have moved since.
cmake -S "$racine" -B "$racine/build/windows" -DCMAKE_TOOLCHAIN_FILE="$racine/cmake/mingw-w64.cmake" \
    -DTARVELIN_WINDOWS_DEPS="$dependances" -DTARVELIN_WERROR=ON \
    -DTARVELIN_E2E_WINDOWS="$racine/build/tests/tests/e2e/e2e_windows" >/dev/null
cmake --build "$racine/build/windows" -j "$(nproc)"

# No desktop integration for any program run under Wine, by wine.sh or by the tests directly:
# Wine's menu builder would add folders to the user's ~/.local and ~/.config.
export WINEDLLOVERRIDES="winemenubuilder.exe=d"
# One wineserver for the run, started on this display, and none left behind.
prefixe=$racine/build/windows/wine
arreter_wine() { WINEPREFIX=$prefixe /usr/lib/wine/wineserver -k 2>/dev/null || true; }
arreter_wine
trap arreter_wine EXIT
ctest --test-dir "$racine/build/windows" --output-on-failure
