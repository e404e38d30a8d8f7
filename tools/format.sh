#!/usr/bin/env bash
# Checks that every C++ file of the tree is laid out as .clang-format says: any difference is
# shown and fails. With --corriger, rewrites the files instead.
set -euo pipefail
racine=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

mode=(--dry-run --Werror)
if [ "${1:-}" = --corriger ]; then
    mode=(-i)
fi
# The tree's own files, not the build folders' generated ones.
find "$racine" \( -path "$racine/build*" -o -path "$racine/.git" -o -path "$racine/.cache" \) -prune \
    -o -type f \( -name '*.cpp' -o -name '*.hpp' -o -name '*.h' -o -name '*.c' \) -print0 |
    xargs -0 clang-format-14 --style=file "${mode[@]}"
