#!/usr/bin/env bash
# games_side_by_side.sh <cmake> <build folder>: two games at once on the shared X display, one of each mode.
# Each runs in a folder of its own with the library its launcher composed: the second start
# leaves the first game's library as it was. Asked to end, each launcher ends its game and
# removes its folder. Then --les-miens without a board of the player's, started as from a menu,
# shows why in a window.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
cmake=$1 build=$2
[ -n "${DISPLAY:-}" ] || echec "DISPLAY must name a running X server"

prefixe=$temp/prefixe
installer "$cmake" "$build" "$prefixe"
lanceur=$prefixe/bin/tarvelin
livres=$prefixe/share/games/tarvelin/asset/data/map.tvl
zeros=$(printf '%0140d' 0)
mkdir -p "$joueur"
for n in 1 2; do printf '1%s99%s2%03d%s\n' "${zeros:1:5}" "${zeros:8:5}" "$n" "${zeros:17}"; done \
    >"$joueur/plateaux.tvl"

lanceurs=()
arreter() {
    local l
    for l in "${lanceurs[@]}"; do kill "$l" 2>/dev/null || true; done
    nettoyer
}
trap arreter EXIT

# demarrer <options...>: a launcher in the background; sets `partie`, the folder its game runs
# in, once its window is up.
fenetres() {
    xdotool search --onlyvisible --name '^Tarvelin$' 2>/dev/null | wc -l
}
partie_de() {
    local enfant
    enfant=$(awk '{ print $1 }' "/proc/$1/task/$1/children" 2>/dev/null)
    [ -n "$enfant" ] && [ "$(readlink "/proc/$enfant/exe")" = "$(readlink -f "$prefixe/lib/games/tarvelin/tarvelin")" ] &&
        [ "$(fenetres)" -ge "${#lanceurs[@]}" ] && partie=$(readlink "/proc/$enfant/cwd")
}
demarrer() {
    "$lanceur" "$@" >"$temp/out${#lanceurs[@]}" 2>"$temp/err${#lanceurs[@]}" &
    lanceurs+=($!)
    attendre 60 partie_de $! || echec "tarvelin $* showed no game within 60 s: $(cat "$temp/err$((${#lanceurs[@]} - 1))")"
}

demarrer
tous=$partie
cp "$tous/asset/data/map.tvl" "$temp/tous"
[ "$(wc -l <"$temp/tous")" -eq 500 ] && grep -qxFf "$joueur/plateaux.tvl" "$temp/tous" ||
    echec "the default game's library is not the composed one"
demarrer --les-miens
miens=$partie
[ "$miens" != "$tous" ] || echec "both games run in $tous"
cmp -s "$joueur/plateaux.tvl" "$miens/asset/data/map.tvl" || echec "the --les-miens game's library is not the player's boards"
cmp -s "$temp/tous" "$tous/asset/data/map.tvl" || echec "starting --les-miens changed the running game's library"
echo "two games side by side, each on its own library"

# Asked to end, a launcher passes it on to its game and removes the game's folder.
for l in "${lanceurs[@]}"; do
    kill "$l"
    statut=0
    wait "$l" || statut=$?
    [ "$statut" -eq 143 ] || echec "the launcher ended with status $statut after SIGTERM"
done
lanceurs=()
[ ! -e "$tous" ] && [ ! -e "$miens" ] || echec "a game's folder is left after its game"
echo "SIGTERM ends each game through its launcher, and their folders go"

# --les-miens without a board, started as from a menu (no terminal): a window says why.
rm "$joueur/plateaux.tvl"
"$lanceur" --les-miens >"$temp/avis.out" 2>"$temp/avis.err" </dev/null &
jeu=$!
avis() { fenetre=$(xdotool search --onlyvisible --name '^Tarvelin$' 2>/dev/null | head -n 1) && [ -n "$fenetre" ]; }
attendre 60 avis || echec "no window told why --les-miens did not start: $(cat "$temp/avis.err")"
xdotool windowfocus "$fenetre" key Return
attendre 60 jeu_fini || echec "the notice did not close on a key"
statut=0
wait "$jeu" || statut=$?
jeu=
[ "$statut" -eq 1 ] && grep -q "^tarvelin : vous n'avez encore aucun plateau" "$temp/avis.err" ||
    echec "--les-miens without a board: status $statut, $(cat "$temp/avis.err")"
echo "--les-miens without a board: a window says why, and the line on standard error"
