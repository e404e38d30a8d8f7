#!/usr/bin/env bash
# The quick lane: the layout check, then the tests that need no display (board files, the
# analysis, the launcher, the editor's model, the checker, the generator), in seconds. It builds
# what they need first. The full test command stays tools/test.sh.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

"$racine/tools/format.sh"
dossier="$racine/build/tests"
construire "$dossier" all -DTARVELIN_WERROR=ON >/dev/null
ctest --test-dir "$dossier" -LE 'ecran|installation' -j"$(nproc)" --output-on-failure
