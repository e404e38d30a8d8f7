#!/usr/bin/env bash
# Builds the game if needed and starts it from the folder that holds its pictures and boards.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

installer_paquets "${paquets_jeu[@]}"
poser_police
construire "$racine/build/jeu" tarvelin -DTARVELIN_TESTS=OFF
cd "$racine"
exec "$racine/build/jeu/tarvelin"
