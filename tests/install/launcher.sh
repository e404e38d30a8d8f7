#!/usr/bin/env bash
# launcher.sh <cmake> <build folder>: installs, moves the whole installation elsewhere, and starts
# the game the way the desktop entry does (its Exec command looked up in PATH, here through a
# link to the launcher) from a folder that holds none of the game's files.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
cmake=$1 build=$2

installer "$cmake" "$build" "$temp/installe"
# The launcher must find the game from its own place, not from the prefix it was built for.
mv "$temp/installe" "$temp/deplace"
mkdir "$temp/chemin"
ln -s "$temp/deplace/bin/tarvelin" "$temp/chemin/tarvelin"

commande=$(commande_entree "$temp/deplace/share/applications/tarvelin.desktop")
PATH=$temp/chemin:$PATH jouer "$commande" "$joueur" \
    "$temp/deplace/lib/games/tarvelin/tarvelin"
