#!/usr/bin/env bash
# editor.sh <cmake> <build folder>: installs, then goes the player's way with a throw-away
# XDG_DATA_HOME: the editor from its launcher opens the player's own boards (plateaux.tvl) with
# the shipped library beside them, a board is made there and saved, and the game from its
# launcher plays it before the shipped ones. Files named to the editor's launcher are the
# caller's. The shipped files are never written.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
cmake=$1 build=$2

[ -n "${DISPLAY:-}" ] || echec "DISPLAY must name a running X server"
prefixe=$temp/prefixe
installer "$cmake" "$build" "$prefixe"
donnees=$prefixe/share/games/tarvelin
empreinte() {
    (cd "$donnees" && find . -type f -exec sha256sum {} + | sort)
}
empreinte >"$temp/livre"

# The editor's window, found by its class (SFML names it after the program): its title is the
# editor's own business.
editeur_ouvert() {
    fenetre=$(xdotool search --onlyvisible --classname '^tarvelin-editeur$' 2>/dev/null | head -n1)
    [ -n "$fenetre" ] || jeu_fini
}
lien_vers() {
    [ -L "$1" ] && [ "$(readlink -f "$1")" = "$(readlink -f "$2")" ] ||
        echec "$1 is not a link to $2 ($(ls -l "$1" 2>&1))"
}
# editeur <args...>: the editor's launcher from another folder, until the editor's window shows.
editeur() {
    (cd "$ailleurs" && exec "$prefixe/bin/tarvelin-editeur" "$@") >"$temp/editeur.out" 2>"$temp/editeur.err" &
    jeu=$!
    attendre 60 editeur_ouvert && [ -n "$fenetre" ] || echec "no editor window for $* within 60 s
$(cat "$temp/editeur.out" "$temp/editeur.err")"
}
# arguments_sont <args...>: what the launcher gave the editor, one per line.
arguments_sont() {
    printf '%s\n' "$@" >"$temp/attendus"
    tr '\0' '\n' <"/proc/$jeu/cmdline" | tail -n +2 | diff -u "$temp/attendus" - ||
        echec "the editor was not given the arguments above"
}
fermer() {
    kill "$jeu"
    attendre 60 jeu_fini || echec "the editor is still running after SIGTERM"
    wait "$jeu" || true
    jeu=
}

ailleurs=$temp/ailleurs
mkdir -p "$ailleurs"

# With no file: the player's own boards, beside the shipped ones, in the player's folder.
editeur
[ "$(readlink "/proc/$jeu/cwd")" = "$joueur" ] ||
    echec "the editor runs in $(readlink "/proc/$jeu/cwd"), not in $joueur"
[ "$(readlink "/proc/$jeu/exe")" = "$(readlink -f "$prefixe/lib/games/tarvelin/tarvelin-editeur")" ] ||
    echec "the launcher runs $(readlink "/proc/$jeu/exe")"
arguments_sont --livres "$donnees/asset/data/map.tvl" "$joueur/plateaux.tvl"
lien_vers "$joueur/asset/img" "$donnees/asset/img"
lien_vers "$joueur/asset/font/police.ttf" "$police_systeme"
lien_vers "$joueur/icone.png" "$donnees/icone.png"

# One board painted on the empty library and saved: player 1 at (0, 0), player 2 at (0, 13),
# diamonds at (0, 6) and (0, 7). The window is the 950 x 600 scene at the screen's scale.
xdotool windowmove "$fenetre" 0 0 windowfocus --sync "$fenetre"
eval "$(xdotool getwindowgeometry --shell "$fenetre")"
for peinture in "1 75" "2 725" "9 375" "9 425"; do
    set -- $peinture
    xdotool key "$1" mousemove --window "$fenetre" $(($2 * WIDTH / 950)) $((75 * HEIGHT / 600)) \
        click 1
done
xdotool key ctrl+s
zeros=$(printf '%0140d' 0)
attendu="1${zeros:1:5}99${zeros:8:5}2${zeros:14}"
plateaux_sauves() {
    [ "$(cat "$joueur/plateaux.tvl" 2>/dev/null)" = "$attendu" ]
}
attendre 60 plateaux_sauves || echec "plateaux.tvl does not hold the painted board after Ctrl+S
$(cat "$temp/editeur.out" "$temp/editeur.err")"
xdotool key Escape
attendre 60 jeu_fini || echec "the editor is still running after Escape"
statut=0
wait "$jeu" || statut=$?
jeu=
[ "$statut" -eq 0 ] || echec "the editor exited with status $statut"
echo "editor from its launcher: the player's boards saved in plateaux.tvl"

# The game from its launcher plays the player's board a third of the time, the shipped ones the
# rest, and leaves the player's file as it was.
jouer "$prefixe/bin/tarvelin" "$joueur" "$prefixe/lib/games/tarvelin/tarvelin"
[ "$(grep -cxF "$attendu" "$joueur/asset/data/map.tvl")" -eq 167 ] &&
    [ "$(grep -cvxF "$attendu" "$joueur/asset/data/map.tvl")" -eq 333 ] &&
    [ "$(grep -vxF "$attendu" "$joueur/asset/data/map.tvl" | grep -cvxFf "$donnees/asset/data/map.tvl")" -eq 0 ] ||
    echec "the game's library is not a third the player's board, the rest shipped ones"
plateaux_sauves || echec "the game's launcher changed plateaux.tvl"

# Files named to the editor are the caller's, from the caller's folder, dash or not.
editeur -- -biblio.tvl
arguments_sont "$ailleurs/-biblio.tvl"
fermer
editeur --livres autres.tvl mes-plateaux.tvl
arguments_sont --livres "$ailleurs/autres.tvl" "$ailleurs/mes-plateaux.tvl"
fermer
[ ! -e "$joueur/-biblio.tvl" ] && [ ! -e "$joueur/mes-plateaux.tvl" ] ||
    echec "a file named to the editor was made in the player's folder"
echo "editor's file arguments named from the caller's folder"

# Help and version are the editor's own, and need no player's folder, nor even a home.
for option in --help --version; do
    statut=0
    (cd "$ailleurs" && env -u HOME -u XDG_DATA_HOME timeout 30 "$prefixe/bin/tarvelin-editeur" "$option") \
        >"$temp/aide.out" 2>"$temp/aide.err" || statut=$?
    [ "$statut" -eq 0 ] && [ -s "$temp/aide.out" ] ||
        echec "tarvelin-editeur $option: status $statut, $(cat "$temp/aide.out" "$temp/aide.err")"
done
echo "editor's --help and --version passed through"

# An unknown option fails before anything is made: no player's folder appears.
neuf=$temp/neuf
statut=0
(cd "$ailleurs" && env XDG_DATA_HOME="$neuf" timeout 30 "$prefixe/bin/tarvelin-editeur" --aide) \
    >"$temp/aide.out" 2>"$temp/aide.err" || statut=$?
[ "$statut" -eq 2 ] && grep -q "option inconnue" "$temp/aide.err" ||
    echec "tarvelin-editeur --aide: status $statut, $(cat "$temp/aide.err")"
[ ! -e "$neuf" ] || echec "tarvelin-editeur --aide made $neuf"
echo "editor's unknown option changes nothing on disk"

empreinte | diff -u "$temp/livre" - || echec "the shipped files were written"
echo "shipped files untouched"
