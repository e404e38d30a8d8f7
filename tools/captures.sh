#!/usr/bin/env bash
# Takes the README's pictures of the real game under a virtual X display: the menu, a match in
# progress and the result dialog, at 1920 x 1080 scaled down to 960 x 540, into doc/.
# Needs a built game (tools/play.sh or tools/test.sh builds it) and xvfb, xdotool, imagemagick.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

installer_paquets xvfb xdotool imagemagick
poser_police
construire "$racine/build/jeu" tarvelin -DTARVELIN_TESTS=OFF

dossier=$(mktemp -d)
jeu=
xvfb=
trap 'kill $jeu $xvfb 2>/dev/null; rm -rf "$dossier"' EXIT
cp -r "$racine/asset" "$racine/icone.png" "$dossier/"
# One board, so that the pictures are the same at every run: the library's 13th board, with its
# keys and mines.
sed -n 13p "$racine/asset/data/map.tvl" >"$dossier/asset/data/map.tvl"

demarrer_xvfb

(cd "$dossier" && exec "$racine/build/jeu/tarvelin" >/dev/null) &
jeu=$!
# The game redraws without pause: a short settle after each key is enough for the next frame.
touches() {
    xdotool key --delay 120 "$@"
    sleep 0.5
}
capture() {
    import -window root -resize 960x540 "$racine/doc/$1.png"
    echo "doc/$1.png"
}

mkdir -p "$racine/doc"
sleep 2
touches Down
capture menu
touches Return
touches z z d d d d s s Left Up Up
capture partie
# Player 1 walks on, through a key and a mine, to the diamond of this board.
touches d d d s s d
capture victoire
touches Escape Escape
wait "$jeu" || true
