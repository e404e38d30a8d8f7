#!/usr/bin/env bash
# Takes the README's pictures of the real game under a virtual X display: the menu, a match in
# progress and the result dialog, at 1920 x 1080 scaled down to 960 x 540, into doc/.
# `captures.sh editeur` takes the board editor's instead: its window as doc/editeur.png, and the
# whole 1920 x 1080 screen of the editor, its help, a board tried with F5 and the replay of a race
# (J) in build/captures/.
# Needs xvfb, xdotool, imagemagick; builds what it runs.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

installer_paquets xvfb xdotool imagemagick
poser_police
partie=${1:-jeu}
cibles=(tarvelin)
[ "$partie" = editeur ] && cibles+=(tarvelin-editeur)
for cible in "${cibles[@]}"; do
    construire "$racine/build/jeu" "$cible" -DTARVELIN_TESTS=OFF
done

dossier=$(mktemp -d)
jeu=
xvfb=
trap 'kill $jeu $xvfb 2>/dev/null; rm -rf "$dossier"' EXIT
cp -r "$racine/asset" "$racine/icone.png" "$dossier/"
# One board of the pictures' own, so that they stay the same whatever the library holds: each
# player has a key below its start and a mine in front of its diamond, the board mirrored.
plateau=(
    00000000000000
    00300000000300
    00000033000000
    00003000030000
    01004900940020
    00003000030000
    00000000000000
    00500033000500
    00003000030000
    00000000000000
)
printf '%s' "${plateau[@]}" >"$dossier/asset/data/map.tvl"
echo >>"$dossier/asset/data/map.tvl"

demarrer_xvfb

# The programs redraw without pause: a short settle after each key is enough for the next frame.
touches() {
    xdotool key --delay 120 "$@"
    sleep 0.5
}
capture() {
    import -window root -resize 960x540 "$racine/doc/$1.png"
    echo "doc/$1.png"
}
mkdir -p "$racine/doc"

if [ "$partie" = editeur ]; then
    pleine=$racine/build/captures
    mkdir -p "$pleine"
    ecran() {
        import -window root "$pleine/$1.png"
        echo "build/captures/$1.png"
    }
    # The player's own boards, one of them a copy of the shipped board the game pictures show.
    cp "$dossier/asset/data/map.tvl" "$dossier/plateaux.tvl"
    (cd "$dossier" && exec "$racine/build/jeu/editeur/tarvelin-editeur" \
        --livres "$racine/asset/data/map.tvl" plateaux.tvl >/dev/null) &
    jeu=$!
    sleep 2
    fenetre=$(xdotool search --onlyvisible --classname '^tarvelin-editeur$' | head -n1)
    xdotool windowfocus --sync "$fenetre"
    # A key chosen, the mouse over a cell of the board.
    touches 5
    xdotool mousemove --window "$fenetre" 375 325
    sleep 0.5
    import -window "$fenetre" "$racine/doc/editeur.png"
    echo "doc/editeur.png"
    ecran editeur
    touches F1
    ecran editeur-aide
    touches space F5
    sleep 2
    jeu_fenetre=$(xdotool search --onlyvisible --classname '^tarvelin$' | head -n1)
    xdotool windowfocus --sync "$jeu_fenetre"
    touches Down Return
    touches q q Left Left
    ecran editeur-essai
    touches Escape
    touches Escape
    sleep 1
    xdotool windowfocus --sync "$fenetre"
    touches Escape
    wait "$jeu" || true
    # The replay (J) of a race on a mirrored contest: both pawns take a key and open a mine, and
    # one is sent home. Paused before the first press, then stepped to the last.
    rejeu=(
        00000000000000
        03000000000030
        04004055040040
        00003100230000
        00040400404000
        03300000000330
        50003444430005
        30000344300003
        00003000030000
        00000933900000
    )
    printf '%s' "${rejeu[@]}" >"$dossier/rejeu.tvl"
    echo >>"$dossier/rejeu.tvl"
    (cd "$dossier" && exec "$racine/build/jeu/editeur/tarvelin-editeur" rejeu.tvl >/dev/null) &
    jeu=$!
    sleep 2
    fenetre=$(xdotool search --onlyvisible --classname '^tarvelin-editeur$' | head -n1)
    xdotool windowfocus --sync "$fenetre"
    xdotool mousemove 0 0
    touches j Right Return
    # shellcheck disable=SC2046 # one word per press
    touches $(printf 'Right %.0s' $(seq 30))
    ecran editeur-rejeu
    touches Escape Escape
    wait "$jeu" || true
    exit 0
fi

(cd "$dossier" && exec "$racine/build/jeu/tarvelin" >/dev/null) &
jeu=$!
sleep 2
touches Down
capture menu
touches Return
# Both players fetch the key below their start.
touches s Down s Down s Down d Left
capture partie
# Player 1 goes back up and through its mine, which the key clears, to its diamond.
touches z z z d d d
capture victoire
touches Escape Escape
wait "$jeu" || true
