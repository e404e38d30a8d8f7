#!/usr/bin/env bash
# Instructions the game executes to set up a match, counted by callgrind: the board's
# background and library (Carte()), the 138 pieces of the dense board (Piece), the score panel
# and its font (PanelScore) and the two pawns (Joueur). A count does not depend on the machine's
# load, so it compares two versions of the game where a busy machine blurs their times.
#
#   bench/instructions.sh [BUILD_FOLDER | GAME_EXECUTABLE]
#
# A folder (default build/bench) is configured in Release and its game built as needed; an
# executable, e.g. the game built from an older commit, is run as it is. Uses $DISPLAY when set,
# otherwise a virtual display of its own. Takes a few minutes: the game runs 50 times slower.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../tools/setup.sh"
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

cible=${1:-$racine/build/bench}
installer_paquets "${paquets_jeu[@]}" xvfb libgl1-mesa-dri xdotool imagemagick valgrind
if [ -d "$cible" ]; then
    cmake -S "$racine" -B "$cible" -DCMAKE_BUILD_TYPE=Release -DTARVELIN_TESTS=OFF -DTARVELIN_OUTILS=ON >/dev/null
    cmake --build "$cible" -j "$(nproc)" --target tarvelin >/dev/null
    cible=$cible/tarvelin
fi

preparer_jeu
bibliotheque_dense "$dossier"

read -r largeur hauteur < <(xdotool getdisplaygeometry)
# Scene point (2, 2): the menu picture, then the board's border.
x=$((2 * largeur / 950))
y=$((2 * hauteur / 600))
piece='Piece::Piece(int, int, std::__cxx11::basic_string<char, std::char_traits<char>, '
piece+='std::allocator<char> > const&)'
(cd "$dossier" && exec valgrind --tool=callgrind --callgrind-out-file="$dossier/callgrind.out" \
    --collect-atstart=no --toggle-collect='Carte::Carte()' --toggle-collect="$piece" \
    --toggle-collect='PanelScore::PanelScore()' --toggle-collect='Joueur::Joueur(int, int, int)' \
    "$cible") >/dev/null 2>&1 &
jeu=$!
fenetre() { xdotool search --name '^Tarvelin$' >/dev/null 2>&1; }
attendre 600 "window" fenetre
pas_noir() { [ "$(pixel "$x" "$y")" != "#000000" ]; }
attendre 600 "menu frame" pas_noir
menu=$(pixel "$x" "$y")
xdotool windowfocus "$(xdotool search --name '^Tarvelin$' | tail -n1)"
# The menu takes its keys in order: Down selects the local match, Return opens it.
xdotool key --delay 200 Down Return
autre() { [ "$(pixel "$x" "$y")" != "$menu" ]; }
attendre 600 "first match frame" autre
xdotool key Escape
menu_revenu() { [ "$(pixel "$x" "$y")" = "$menu" ]; }
attendre 600 "menu after the match" menu_revenu
xdotool key Escape
for _ in $(seq 600); do
    kill -0 "$jeu" 2>/dev/null || break
    sleep 0.1
done
wait "$jeu"
jeu=
echo "Instructions to set up one match of the dense board, $cible:"
callgrind_annotate --inclusive=yes --threshold=100 "$dossier/callgrind.out" 2>/dev/null |
    grep -E 'PROGRAM TOTALS|Carte::Carte\(\)|Piece::Piece|PanelScore::PanelScore\(\)|Joueur::Joueur\(int' |
    sed -E 's/ *\[[^]]*\]$//; s/std::__cxx11::basic_string<.*> const&/std::string const\&/'
