#!/usr/bin/env bash
# The quick lane, to run after every change: the layout check, then the cases labelled `quick`,
# which cover every program's main behaviour (the game's rules and screens, the editor, the
# launcher, the board library, the analysis, the checker and the generator), windows included:
# each test that opens one starts its own display. It builds only what they run (the target
# `quick`). About a minute on two cores from a built tree; the full command stays tools/test.sh.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

"$racine/tools/format.sh"
dossier="$racine/build/tests"
# Configured as the test command configures it the first time; configured again every time
# (a fraction of a second), so that a folder configured before the target `quick` existed
# learns it.
options=(-DTARVELIN_TESTS=ON)
[ -f "$dossier/CMakeCache.txt" ] || options+=(-DTARVELIN_WERROR=ON)
construire "$dossier" quick "${options[@]}" >/dev/null
ctest --test-dir "$dossier" -L quick -j"$(nproc)" --output-on-failure
