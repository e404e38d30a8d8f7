#!/usr/bin/env bash
# editeur.sh <cmake> <build folder>: installs, then goes the player's way with a throw-away
# XDG_DATA_HOME: the editor from its launcher opens the shipped library in the player's own
# folder, a board is made there and saved as the player's own library, and the game from its
# launcher plays it. The shipped files are never written.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/commun.sh"
cmake=$1 build=$2

[ -n "${DISPLAY:-}" ] || echec "DISPLAY must name a running X server"
prefixe=$temp/prefixe
"$cmake" --install "$build" --prefix "$prefixe" >"$temp/install.log" ||
    echec "cmake --install failed: $(cat "$temp/install.log")"
donnees=$prefixe/share/games/tarvelin
empreinte() {
    (cd "$donnees" && find . -type f -exec sha256sum {} + | sort)
}
empreinte >"$temp/livre"

editeur_ouvert() {
    fenetre=$(xdotool search --onlyvisible --name '^Tarvelin board editor$' 2>/dev/null | head -n1)
    [ -n "$fenetre" ] || jeu_fini
}
lien_vers() {
    [ -L "$1" ] && [ "$(readlink -f "$1")" = "$(readlink -f "$2")" ] ||
        echec "$1 is not a link to $2 ($(ls -l "$1" 2>&1))"
}

ailleurs=$temp/ailleurs
mkdir -p "$ailleurs"
(cd "$ailleurs" && exec "$prefixe/bin/tarvelin-editeur") >"$temp/editeur.out" 2>"$temp/editeur.err" &
jeu=$!
attendre 60 editeur_ouvert && [ -n "$fenetre" ] || echec "no editor window within 60 s
$(cat "$temp/editeur.out" "$temp/editeur.err")"
[ "$(readlink "/proc/$jeu/cwd")" = "$joueur" ] ||
    echec "the editor runs in $(readlink "/proc/$jeu/cwd"), not in $joueur"

# The player's folder: the installed files through links, the shipped library until a save.
lien_vers "$joueur/asset/img" "$donnees/asset/img"
lien_vers "$joueur/asset/font/police.ttf" "$police_systeme"
lien_vers "$joueur/icone.png" "$donnees/icone.png"
lien_vers "$joueur/asset/data/map.tvl" "$donnees/asset/data/map.tvl"

# Every shipped board deleted, one new board painted: player 1 at (0, 0), player 2 at (0, 13),
# diamonds at (0, 6) and (0, 7).
xdotool windowmove "$fenetre" 0 0 windowfocus --sync "$fenetre"
xdotool key --delay 5 --repeat "$(grep -c '' "$donnees/asset/data/map.tvl")" ctrl+Delete
xdotool key ctrl+n
for peinture in "1 75" "2 725" "9 375" "9 425"; do
    set -- $peinture
    xdotool key "$1" mousemove --window "$fenetre" "$2" 75 click 1
done
xdotool key ctrl+s
bibliotheque_propre() {
    [ -f "$joueur/asset/data/map.tvl" ] && [ ! -L "$joueur/asset/data/map.tvl" ]
}
attendre 60 bibliotheque_propre || echec "no library of the player's own after Ctrl+S
$(cat "$temp/editeur.out" "$temp/editeur.err")"
xdotool key Escape
attendre 60 jeu_fini || echec "the editor is still running after Escape"
statut=0
wait "$jeu" || statut=$?
jeu=
[ "$statut" -eq 0 ] || echec "the editor exited with status $statut"

zeros=$(printf '%0140d' 0)
attendu="1${zeros:1:5}99${zeros:8:5}2${zeros:14}"
[ "$(cat "$joueur/asset/data/map.tvl")" = "$attendu" ] ||
    echec "the player's library holds $(cat "$joueur/asset/data/map.tvl"), not $attendu"
lien_vers "$joueur/asset/data/map.tvl~" "$donnees/asset/data/map.tvl"
echo "editor from its launcher: shipped library opened, the player's own saved"

# The game from its launcher plays the player's library, its only board, and keeps it.
jouer "$prefixe/bin/tarvelin" "$joueur" "$prefixe/lib/games/tarvelin/tarvelin"
bibliotheque_propre && [ "$(cat "$joueur/asset/data/map.tvl")" = "$attendu" ] ||
    echec "the game's launcher did not keep the player's library"

# A file named to the editor is the caller's, from the caller's folder.
(cd "$ailleurs" && exec "$prefixe/bin/tarvelin-editeur" mes-plateaux.tvl) >/dev/null 2>&1 &
jeu=$!
attendre 60 editeur_ouvert && [ -n "$fenetre" ] || echec "no editor window for mes-plateaux.tvl"
[ "$(tr '\0' '\n' <"/proc/$jeu/cmdline" | tail -n1)" = "$ailleurs/mes-plateaux.tvl" ] ||
    echec "the editor was given $(tr '\0' ' ' <"/proc/$jeu/cmdline")"
xdotool windowfocus --sync "$fenetre" key Escape
attendre 60 jeu_fini || echec "the editor is still running after Escape"
jeu=

empreinte | diff -u "$temp/livre" - || echec "the shipped files were written"
echo "shipped files untouched"
