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
# One board, so that the pictures are the same at every run: the library's 2nd board, with its
# keys and mines.
sed -n 2p "$racine/asset/data/map.tvl" >"$dossier/asset/data/map.tvl"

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
# Both players take their key and head for the mine that guards their diamond.
touches q q Left Left z z Down Down q q Left Left
capture partie
# Player 1 walks on, through the mine, to the diamond of this board.
touches s s q q q q q q q q
capture victoire
touches Escape Escape
wait "$jeu" || true
