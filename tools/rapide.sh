#!/usr/bin/env bash
# The quick lane: the layout check, then the tests that need no display (board files, the
# analysis, the launcher, the editor's model, the checker, the generator), in seconds. It builds
# what they need first. The full test command stays tools/test.sh.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

"$racine/tools/format.sh"
dossier="$racine/build/tests"
# Configured as the test command configures it the first time only: CMake then runs when its
# files change, not every time.
options=()
[ -f "$dossier/CMakeCache.txt" ] || options=(-DTARVELIN_WERROR=ON)
construire "$dossier" all "${options[@]}" >/dev/null
ctest --test-dir "$dossier" -LE 'ecran|installation' -j"$(nproc)" --output-on-failure
