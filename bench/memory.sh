#!/usr/bin/env bash
# Peak resident memory of the game (VmHWM): once its first menu frame is up, then after a match
# of GAMES games. Player 1 wins each game in two presses on a board of the game's real pictures,
# Return starts the next one; the screen is read back to know when the dialog or the next board
# shows.
#
#   bench/memory.sh [BUILD_FOLDER [GAMES]]
#
# BUILD_FOLDER (default build/bench) is configured in Release and built as needed; GAMES defaults
# to 50. Uses $DISPLAY when set, otherwise a virtual display of its own (Xvfb at 1920 x 1080).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../tools/setup.sh"
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

construction=${1:-$racine/build/bench}
parties=${2:-50}
installer_paquets "${paquets_jeu[@]}" xvfb libgl1-mesa-dri xdotool imagemagick
cmake -S "$racine" -B "$construction" -DCMAKE_BUILD_TYPE=Release -DTARVELIN_TESTS=OFF -DTARVELIN_OUTILS=ON >/dev/null
cmake --build "$construction" -j "$(nproc)" --target tarvelin >/dev/null

preparer_jeu
# Player 1 in the top-left corner, a diamond two cells to its right; player 2 and its diamond in
# the opposite corner; floor everywhere else.
plateau=$(printf '109%0134d902' 0)
echo "$plateau" >"$dossier/asset/data/map.tvl"

pointe() { awk '/^VmHWM/ { print $2 }' "/proc/$jeu/status"; }

read -r largeur hauteur < <(xdotool getdisplaygeometry)
# Scene point (300, 250): a floor cell of the board, inside the result dialog when it shows.
x=$((300 * largeur / 950))
y=$((250 * hauteur / 600))
# Scene point (2, 2): the menu picture, later the board's border.
coin_x=$((2 * largeur / 950))
coin_y=$((2 * hauteur / 600))

(cd "$dossier" && exec "$construction/tarvelin") >/dev/null 2>&1 &
jeu=$!
noir() { [ "$(pixel "$coin_x" "$coin_y")" = "#000000" ]; }
fenetre() { xdotool search --name '^Tarvelin$' >/dev/null 2>&1; }
attendre 60 "window" fenetre
attendre 60 "menu frame" eval '! noir'
menu=$(pixel "$coin_x" "$coin_y")
echo "Peak resident memory once the menu shows: $(($(pointe) / 1024)) MiB"

xdotool windowfocus "$(xdotool search --name '^Tarvelin$' | tail -n1)"
xdotool key Down Return
autre_que_menu() { [ "$(pixel "$coin_x" "$coin_y")" != "$menu" ]; }
attendre 60 "first board" autre_que_menu
sol=$(pixel "$x" "$y")
est_sol() { [ "$(pixel "$x" "$y")" = "$sol" ]; }
pas_sol() { ! est_sol; }
for partie in $(seq "$parties"); do
    # Spaced, or the second press would pass for a repeat of the first.
    xdotool key --delay 60 d d
    attendre 60 "dialog of game $partie" pas_sol
    if [ "$partie" -lt "$parties" ]; then
        xdotool key Return
        attendre 60 "board of game $((partie + 1))" est_sol
    fi
done
echo "Peak resident memory after a match of $parties games: $(($(pointe) / 1024)) MiB"
xdotool key Escape
sleep 0.2
xdotool key Escape
for _ in $(seq 100); do
    kill -0 "$jeu" 2>/dev/null || break
    sleep 0.1
done
wait "$jeu" 2>/dev/null || true
jeu=
