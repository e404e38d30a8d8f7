#!/usr/bin/env bash
# concurrent_starts.sh <cmake> <build folder>: many starts of both launchers released at the same
# instant on one player's folder, new or left by an older version, round after round, as a
# player who double-clicks a menu entry does on a machine of any number of cores. Without a
# display each start that prepared the folder becomes the real game or editor, which says it has
# no display: every one of them must get there, and the folder must be right afterwards.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
cmake=$1 build=$2

installer "$cmake" "$build" "$temp/prefixe"
jeu_lance=$temp/prefixe/bin/tarvelin
editeur_lance=$temp/prefixe/bin/tarvelin-editeur
livres=$temp/prefixe/share/games/tarvelin/asset/data/map.tvl
data=$joueur/asset/data
ailleurs=$temp/ailleurs
mkdir -p "$ailleurs"
barriere=$temp/barriere
mkfifo "$barriere"
# Enough at once to overlap on 2 cores as on 15, enough rounds to meet the narrow windows.
par_tour=${TARVELIN_DEMARRAGES_PAR_TOUR:-8}
tours=${TARVELIN_DEMARRAGES_TOURS:-15}

zeros=$(printf '%0140d' 0)
plateau() { # plateau <n>: a board of the player's, none of the shipped ones
    printf '1%s99%s2%03d%s\n' "${zeros:1:5}" "${zeros:8:5}" "$1" "${zeros:17}"
}
plateau 1 >"$temp/a"
plateau 2 >"$temp/b"

# The start waits on the FIFO, which ends for all of them at once when its one writer closes.
en_attente() { # en_attente <pid>: the start is blocked reading the FIFO
    [ "$(readlink "/proc/$1/fd/0" 2>/dev/null)" = "$barriere" ]
}

# ensemble: $par_tour starts, the game's and the editor's launchers in turn, each from a folder
# that holds none of the game's files; released together, then each is checked to have reached
# its program, and to have said nothing else but a carry-over.
ensemble() {
    local n pid pids=() statut
    exec 3<>"$barriere"
    for n in $(seq 1 "$par_tour"); do
        local lanceur=$jeu_lance
        ((n % 2)) || lanceur=$editeur_lance
        (
            exec 3>&-
            cd "$ailleurs"
            read -r _ <"$barriere" || true
            exec env -u DISPLAY timeout 60 "$lanceur"
        ) >"$temp/out$n" 2>"$temp/err$n" &
        pids+=($!)
    done
    for pid in "${pids[@]}"; do
        attendre 30 en_attente "$pid" || echec "a start never reached the barrier"
    done
    exec 3>&-
    for n in $(seq 1 "$par_tour"); do
        statut=0
        wait "${pids[$((n - 1))]}" || statut=$?
        local programme=tarvelin
        ((n % 2)) || programme=tarvelin-editeur
        [ "$statut" -eq 1 ] &&
            grep -qxF "$programme : impossible d'ouvrir l'affichage graphique ; lancez-le depuis une session graphique." "$temp/err$n" ||
            echec "start $n of $par_tour ($programme) did not reach its program (status $statut): $(cat "$temp/err$n")"
        ! grep -v -e "affichage graphique" -e "sont repris" "$temp/err$n" ||
            echec "start $n said more than its program's line (above)"
    done
}

# A folder made by many starts at once is the folder one start makes.
dossier_juste() {
    [ -L "$joueur/asset/img" ] && [ -L "$joueur/icone.png" ] && [ -L "$joueur/asset/font/police.ttf" ] ||
        echec "a link of the player's folder is missing: $(ls -lR "$joueur")"
    [ -L "$data/map.tvl" ] && [ "$(readlink "$data/map.tvl")" = composee.tvl ] ||
        echec "asset/data/map.tvl is not the link to composee.tvl: $(ls -l "$data")"
    ! find "$joueur" -name '.*' | grep . || echec "temporary files left behind (above)"
}

for tour in $(seq 1 "$tours"); do
    rm -rf "$XDG_DATA_HOME"
    ensemble
    dossier_juste
    [ ! -e "$joueur/plateaux.tvl" ] || echec "starts on a new folder wrote plateaux.tvl"
done
echo "$tours rounds of $par_tour starts at once on a new folder: every start reached its program"

for tour in $(seq 1 "$tours"); do
    rm -rf "$XDG_DATA_HOME"
    mkdir -p "$data" "$joueur/asset/font"
    cat "$temp/a" "$livres" "$temp/b" >"$data/map.tvl"
    cp "$data/map.tvl" "$temp/ancienne"
    ensemble
    dossier_juste
    [ "$(cat "$temp"/err* | grep -c 'sont repris')" -eq 1 ] ||
        echec "the carry-over was not told once: $(cat "$temp"/err*)"
    cat "$temp/a" "$temp/b" | cmp -s - "$joueur/plateaux.tvl" ||
        echec "plateaux.tvl holds $(cat "$joueur/plateaux.tvl")"
    cmp -s "$temp/ancienne" "$data/map.tvl.ancienne" && [ ! -e "$data/map.tvl.ancienne.2" ] ||
        echec "the old library is not kept once as map.tvl.ancienne"
done
echo "$tours rounds of $par_tour starts at once on an older folder: all reached their program, one carry-over"
