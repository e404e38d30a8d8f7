#!/usr/bin/env bash
# player_folder.sh <cmake> <build folder>: the game's launcher and the player's own folder, on a real
# installation with a throw-away XDG_DATA_HOME. The launcher runs without a display: it sets the
# folder up, then becomes the real game, which says it has no display and exits; the folder is
# read back. Covers the library composed from the player's boards and the shipped ones across an
# upgrade, the options, an older folder carried over, and folders not as the launcher left them.
# Last, a read-only folder is played on the shared X display.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
cmake=$1 build=$2

prefixe=$temp/prefixe
installer "$cmake" "$build" "$prefixe"
lanceur=$prefixe/bin/tarvelin
livres=$prefixe/share/games/tarvelin/asset/data/map.tvl
data=$joueur/asset/data
pas_d_affichage="tarvelin : impossible d'ouvrir l'affichage graphique"
ailleurs=$temp/ailleurs
mkdir -p "$ailleurs"

# lancer [args...]: the launcher from another folder, without a display; sets statut, sortie
# and erreurs. A launcher that blocks is stopped and fails the test.
lancer() {
    statut=0
    (cd "$ailleurs" && env -u DISPLAY timeout 60 "$lanceur" "$@") >"$temp/out" 2>"$temp/err" ||
        statut=$?
    [ "$statut" -ne 124 ] || echec "the launcher $* still ran after 60 s"
    sortie=$(cat "$temp/out")
    erreurs=$(cat "$temp/err")
}
# The launcher became the game, which found no display: the folder was ready.
lance() {
    lancer "$@"
    [ "$statut" -eq 1 ] && [[ "$erreurs" == *"$pas_d_affichage"* ]] ||
        echec "tarvelin $* did not start the game (status $statut): $sortie $erreurs"
}
# refuse <why> [args...]: status 1, one line of the launcher's, nothing else.
refuse() {
    local pourquoi=$1
    shift
    lancer "$@"
    [ "$statut" -eq 1 ] && [ -z "$sortie" ] && [ "$(grep -c '' <<<"$erreurs")" -eq 1 ] &&
        [[ "$erreurs" == "tarvelin : "* ]] ||
        echec "$pourquoi: not one line of the launcher and status 1 (status $statut): $sortie $erreurs"
}
# Every path under the player's folder with its kind, inode, time and link: what "untouched" means.
# The folders of games, parties/, come and go with each game.
releve() {
    find "$joueur" -path "$joueur/parties" -prune -o -printf '%p %y %i %T@ %m %l\n' | sort
}
# No folder of a game left once its game is over.
sans_partie() {
    ! find "$joueur/parties" -mindepth 1 -name 'partie-*' 2>/dev/null | grep . ||
        echec "folders of games left behind (above)"
}
# No temporary file of the launcher's left anywhere in the folder.
sans_temporaire() {
    ! find "$joueur" -name '.*' | grep . || echec "temporary files left behind (above)"
}
# composee_est <expected boards file>: the library the game reads, through the link the launcher keeps.
composee_est() {
    [ -L "$data/map.tvl" ] && [ "$(readlink "$data/map.tvl")" = composee.tvl ] ||
        echec "asset/data/map.tvl is not the link to composee.tvl: $(ls -l "$data/map.tvl" 2>&1)"
    diff -u "$1" "$data/map.tvl" >"$temp/diff" ||
        echec "the library the game reads is not the expected one: $(head -n 20 "$temp/diff")"
}
# composee_un_tiers <the player's boards>: the library a default start made when the player has
# boards: 500 lines, a third of them the player's, each as often as another give or take one,
# the rest shipped boards the player does not have, each once.
composee_un_tiers() {
    [ -L "$data/map.tvl" ] && [ "$(readlink "$data/map.tvl")" = composee.tvl ] ||
        echec "asset/data/map.tvl is not the link to composee.tvl: $(ls -l "$data/map.tvl" 2>&1)"
    local bilan
    bilan=$(awk -v miens="$1" -v livres="$livres" '
        FILENAME == miens { m[$0] = 1; nm++; next }
        FILENAME == livres { l[$0] = 1; next }
        {
            n++
            if ($0 in m) { a++; f[$0]++ }
            else if (!($0 in l)) faute = "a line neither the player'"'"'s nor shipped"
            else if (vu[$0]++) faute = "a shipped board twice"
        }
        END {
            plus = 0; moins = n
            for (p in m) { if (f[p] > plus) plus = f[p]; if (f[p] < moins) moins = f[p] }
            if (faute == "" && plus - moins > 1) faute = "the player'"'"'s boards unevenly"
            print n, a, faute
        }' "$1" "$livres" "$data/map.tvl")
    [ "$bilan" = "500 167 " ] || echec "the default library is not a third the player's: $bilan"
}
nettoyer_joueur() {
    chmod -R u+w "$joueur" 2>/dev/null || true
    rm -rf "$XDG_DATA_HOME"
}

# Boards of the player's: made of the game's pieces, none of them shipped.
zeros=$(printf '%0140d' 0)
plateau() { # plateau <n>: a board of its own for each n below 1000 written without 6, 7 or 8
    printf '1%s99%s2%03d%s\n' "${zeros:1:5}" "${zeros:8:5}" "$1" "${zeros:17}"
}
plateau 1 >"$temp/a"
plateau 2 >"$temp/b"

# --- Options ---
lancer --help
[ "$statut" -eq 0 ] && [[ "$sortie" == Utilisation* ]] && [[ "$sortie" == *--les-miens* ]] &&
    [[ "$sortie" == *--tous* ]] || echec "--help: status $statut, $sortie"
lancer --version
[ "$statut" -eq 0 ] && [[ "$sortie" =~ ^tarvelin\ .*[0-9]+\.[0-9]+\.[0-9]+$ ]] ||
    echec "--version: status $statut, $sortie"
for mauvais in --inconnue -x plateau.tvl; do
    lancer "$mauvais"
    [ "$statut" -eq 2 ] && [[ "$erreurs" == *"$mauvais"* ]] && [[ "$erreurs" == *Utilisation* ]] ||
        echec "tarvelin $mauvais: status $statut, $erreurs"
done
[ ! -e "$joueur" ] || echec "the options made the player's folder"
echo "options: --help, --version, refusals with status 2"

# --- A new player: the shipped boards, then a folder already right is left as it is ---
lance
[ -d "$joueur" ] && [ ! -e "$joueur/plateaux.tvl" ] || echec "a first start wrote plateaux.tvl"
composee_est "$livres"
[ ! -w "$data/composee.tvl" ] || [ "$(id -u)" -eq 0 ] || echec "composee.tvl is writable"
sans_temporaire
releve >"$temp/avant"
lance
releve | diff -u "$temp/avant" - || echec "a second start changed the folder (above)"
echo "first start: the shipped library; second start: nothing touched"

# --- The player's boards a third of the library, as the game reads them; an upgrade shows its
# new boards ---
# CRLF ends, a byte-order mark, a blank line, a line that is no board, a shipped board and a
# board twice: the player's boards are the three boards, the shipped one among them.
{
    printf '\357\273\277'
    tr -d '\n' <"$temp/a"
    printf '\r\n\r\npas un plateau\r\n'
    head -n 1 "$livres"
    cat "$temp/b" "$temp/a"
} >"$joueur/plateaux.tvl"
cp "$joueur/plateaux.tvl" "$temp/miens"
mien=$(stat -c %i "$joueur/plateaux.tvl")
{ cat "$temp/a"; head -n 1 "$livres"; cat "$temp/b"; } >"$temp/les-miens"
lance
composee_un_tiers "$temp/les-miens"
sans_partie

# The upgrade: 150 new shipped boards, among which the start draws the two thirds.
cp "$livres" "$temp/livres"
for n in $(seq 100 999 | grep -v '[678]' | head -n 150); do plateau "$n"; done >>"$livres"
lance
composee_un_tiers "$temp/les-miens"
tail -n 150 "$livres" >"$temp/nouveaux"
grep -qxFf "$temp/nouveaux" "$data/map.tvl" || echec "no new shipped board in the library"
cmp -s "$temp/miens" "$joueur/plateaux.tvl" && [ "$(stat -c %i "$joueur/plateaux.tvl")" = "$mien" ] ||
    echec "the launcher wrote the player's plateaux.tvl"
sans_temporaire

# Only the player's boards, each once, in their order; then all of them again.
lance --les-miens
composee_est "$temp/les-miens"
lance --les-miens --tous
composee_un_tiers "$temp/les-miens"
# With no board of the player's, --les-miens says so and leaves the library as it was.
printf 'pas un plateau\n' >"$joueur/plateaux.tvl"
releve >"$temp/avant"
refuse "--les-miens without a board" --les-miens
releve | diff -u "$temp/avant" - || echec "--les-miens without a board changed the folder"
rm "$joueur/plateaux.tvl"
refuse "--les-miens without plateaux.tvl" --les-miens
echo "composed library: a third the player's boards, across an upgrade, within 500 lines; --les-miens"
nettoyer_joueur
cp "$temp/livres" "$livres"

# --- An older folder: the library the old editor saved, and its backup link ---
# Two shipped boards, two of the player's, a line that is no board, CRLF ends.
mkdir -p "$data" "$joueur/asset/font"
{ head -n 2 "$livres"; cat "$temp/a"; echo court; cat "$temp/b"; } | sed 's/$/\r/' >"$data/map.tvl"
cp "$data/map.tvl" "$temp/ancienne"
ln -s "$livres" "$data/map.tvl~"
lance
[[ "$erreurs" == *"map.tvl.ancienne"* ]] || echec "the carry-over said nothing: $erreurs"
cat "$temp/a" "$temp/b" >"$temp/attendu"
cmp -s "$temp/attendu" "$joueur/plateaux.tvl" || echec "plateaux.tvl holds $(cat "$joueur/plateaux.tvl")"
cmp -s "$temp/ancienne" "$data/map.tvl.ancienne" || echec "the old library is not kept as map.tvl.ancienne"
[ ! -e "$data/map.tvl~" ] && [ ! -L "$data/map.tvl~" ] || echec "the old backup link is still there"
cat "$temp/a" "$temp/b" >"$temp/attendu"
composee_un_tiers "$temp/attendu"
sans_temporaire
# Started again: the player's boards and the old library stay as they are, nothing else kept.
gardes() {
    stat -c '%n %i %Y %s' "$joueur/plateaux.tvl" "$data"/map.tvl.ancienne*
}
gardes >"$temp/avant"
lance
gardes | diff -u "$temp/avant" - || echec "a start after the carry-over changed what it kept"
[[ "$erreurs" != *ancienne* ]] || echec "a start after the carry-over spoke of it again: $erreurs"
# A second old library (an old editor saved once more), with plateaux.tvl there: kept beside
# the first, plateaux.tvl untouched.
rm "$data/map.tvl"
cp "$temp/ancienne" "$data/map.tvl"
lance
cmp -s "$temp/ancienne" "$data/map.tvl.ancienne.2" && cmp -s "$temp/ancienne" "$data/map.tvl.ancienne" ||
    echec "a second old library is not kept beside the first"
cat "$temp/a" "$temp/b" >"$temp/attendu"
cmp -s "$temp/attendu" "$joueur/plateaux.tvl" || echec "plateaux.tvl changed"
composee_un_tiers "$temp/attendu"
echo "older folder carried over: plateaux.tvl made, old library kept, backup link gone"
nettoyer_joueur

# --- An older folder with only shipped boards: nothing to carry over, nothing said ---
mkdir -p "$data"
head -n 3 "$livres" >"$data/map.tvl"
lance
[ ! -e "$joueur/plateaux.tvl" ] || echec "an older folder of shipped boards made plateaux.tvl"
[ "$erreurs" = "$pas_d_affichage ; lancez-le depuis une session graphique." ] ||
    echec "an older folder of shipped boards said: $erreurs"
composee_est "$livres"
echo "older folder of shipped boards only: no plateaux.tvl, nothing said"
nettoyer_joueur

# --- Two starts at once on an older folder: both reach the game, the boards carried over once ---
mkdir -p "$data"
cat "$temp/a" "$livres" "$temp/b" >"$data/map.tvl"
cp "$data/map.tvl" "$temp/ancienne"
for n in 1 2; do
    (cd "$ailleurs" && env -u DISPLAY timeout 60 "$lanceur") >"$temp/out$n" 2>"$temp/err$n" &
done
for n in 1 2; do
    statut=0
    wait -n || statut=$?
    [ "$statut" -eq 1 ] || echec "a concurrent start ended with status $statut: $(cat "$temp"/err*)"
done
for n in 1 2; do
    grep -qF "$pas_d_affichage" "$temp/err$n" || echec "start $n did not reach the game: $(cat "$temp/err$n")"
done
[ "$(cat "$temp"/err1 "$temp"/err2 | grep -c 'sont repris')" -eq 1 ] ||
    echec "the carry-over was not told once: $(cat "$temp"/err1 "$temp"/err2)"
cat "$temp/a" "$temp/b" | cmp -s - "$joueur/plateaux.tvl" || echec "plateaux.tvl holds $(cat "$joueur/plateaux.tvl")"
cmp -s "$temp/ancienne" "$data/map.tvl.ancienne" && [ ! -e "$data/map.tvl.ancienne.2" ] ||
    echec "the old library is not kept once as map.tvl.ancienne"
sans_temporaire
sans_partie
echo "two starts at once on an older folder: both reached the game, one carry-over"
nettoyer_joueur

# --- A carry-over killed midway, as the next start finds it ---
# Killed once the old library was kept and plateaux.tvl written, before the old file went: the
# next start finishes, and says the boards are in plateaux.tvl, which is true.
mkdir -p "$data"
cat "$temp/a" "$temp/b" | sed 's/$/\r/' >"$data/map.tvl"
ln "$data/map.tvl" "$data/map.tvl.ancienne"
cat "$temp/a" "$temp/b" >"$joueur/plateaux.tvl"
lance
[[ "$erreurs" == *"vos 2 plateaux"*"sont repris dans $joueur/plateaux.tvl"* ]] ||
    echec "the start after a cut carry-over said: $erreurs"
[ ! -e "$data/map.tvl.ancienne.2" ] || echec "the old library was kept twice"
nettoyer_joueur
# Killed while writing plateaux.tvl: its temporary file, a minute old, goes at the next start, and
# the boards are carried over then, into a file of the mode the umask gives.
mkdir -p "$data"
cat "$temp/a" "$temp/b" >"$data/map.tvl"
printf 'moitié' >"$joueur/.plateaux.tvl.tarvelin-Ab12Cd"
touch -d '1 minute ago' "$joueur/.plateaux.tvl.tarvelin-Ab12Cd"
(umask 027 && lance)
[ ! -e "$joueur/.plateaux.tvl.tarvelin-Ab12Cd" ] || echec "the killed carry-over's temporary file is still there"
cat "$temp/a" "$temp/b" | cmp -s - "$joueur/plateaux.tvl" || echec "plateaux.tvl holds $(cat "$joueur/plateaux.tvl")"
[ "$(stat -c %a "$joueur/plateaux.tvl")" = 640 ] ||
    echec "plateaux.tvl has mode $(stat -c %a "$joueur/plateaux.tvl") under umask 027"
sans_temporaire
echo "carry-over cut short: finished by the next start, its message true, its temporary file gone"
nettoyer_joueur

# --- Any file within the game's byte bound starts as fast as a small one: 64 MiB of NUL bytes ---
mkdir -p "$joueur"
head -c 67108864 /dev/zero >"$joueur/plateaux.tvl"
lance
composee_est "$livres"
refuse "--les-miens on 64 MiB of NUL bytes" --les-miens
[[ "$erreurs" == *"aucun plateau"* ]] || echec "--les-miens on NUL bytes said: $erreurs"
echo "64 MiB of NUL bytes: the game starts on the shipped boards, --les-miens says there is none"
nettoyer_joueur

# --- A link to a file not yet made as plateaux.tvl: as for the editor, no board yet, and the
# boards of an older folder go where it leads ---
mkdir -p "$data" "$temp/ailleurs-plateaux"
ln -s "$temp/ailleurs-plateaux/miens.tvl" "$joueur/plateaux.tvl"
lance
composee_est "$livres"
refuse "--les-miens through a link to no file" --les-miens
rm "$data/map.tvl"
cat "$temp/a" "$temp/b" >"$data/map.tvl"
lance
[ -L "$joueur/plateaux.tvl" ] || echec "the link plateaux.tvl was replaced"
cat "$temp/a" "$temp/b" | cmp -s - "$temp/ailleurs-plateaux/miens.tvl" ||
    echec "the carried-over boards are not where plateaux.tvl leads"
echo "plateaux.tvl a link to no file yet: no board, then the carried-over boards where it leads"
nettoyer_joueur
rm -rf "$temp/ailleurs-plateaux"

# --- A full disk: the library of an earlier start plays; a carry-over refused in one line ---
if [ "$(id -u)" -eq 0 ]; then
    mkdir -p "$XDG_DATA_HOME"
    mount -t tmpfs -o size=512k tmpfs "$XDG_DATA_HOME"
    trap 'umount "$XDG_DATA_HOME" 2>/dev/null; nettoyer' EXIT
    lance
    head -c 1M /dev/zero >"$XDG_DATA_HOME/plein" 2>/dev/null || true
    lance
    [[ "$erreurs" == *"plus de place sur le disque"*"démarrage précédent"* ]] ||
        echec "a full disk did not say it plays the earlier library: $erreurs"
    composee_est "$livres"
    sans_partie
    # An older folder, on a disk full again.
    rm -rf "$joueur/plateaux.tvl" "$joueur/parties" "$XDG_DATA_HOME/plein" "$data/map.tvl"
    cp "$temp/ancienne" "$data/map.tvl"
    head -c 1M /dev/zero >"$XDG_DATA_HOME/plein" 2>/dev/null || true
    refuse "a carry-over on a full disk"
    [[ "$erreurs" == *"plus de place sur le disque"* ]] || echec "a full disk's refusal said: $erreurs"
    cmp -s "$temp/ancienne" "$data/map.tvl" || echec "the old library changed on a full disk"
    umount "$XDG_DATA_HOME"
    trap nettoyer EXIT
    echo "full disk: the earlier library played; a carry-over refused in one line, nothing lost"
else
    echo "full disk: not run (mounting a small file system needs root)"
fi
nettoyer_joueur

# --- Folders not as the launcher left them ---
# Repaired: the game starts and the folder is right.
repare() {
    lance
    [ -d "$joueur/asset" ] && [ ! -L "$joueur/asset" ] && [ -d "$data" ] && [ ! -L "$data" ] ||
        echec "$1: asset/data is no folder"
    [ -L "$joueur/asset/img" ] && [ ! -e "$joueur/asset/img/img" ] ||
        echec "$1: asset/img is no link to the pictures"
    composee_est "$livres"
    nettoyer_joueur
}
mkdir -p "$joueur"
ln -s "$temp/nulle-part" "$joueur/asset"
repare "a dangling asset link"
mkdir -p "$joueur/asset"
ln -s "$temp/nulle-part" "$data"
repare "a dangling asset/data link"
mkdir -p "$joueur/asset/img"
repare "an empty asset/img folder"
mkdir -p "$data/map.tvl"
repare "an empty folder at asset/data/map.tvl"

# Refused: one line, and what the player has is still there.
mkdir -p "$data/map.tvl"
touch "$data/map.tvl/quelque-chose"
refuse "a folder that holds a file at asset/data/map.tvl"
[ -e "$data/map.tvl/quelque-chose" ] || echec "the folder at map.tvl was emptied"
nettoyer_joueur
mkdir -p "$joueur/asset/img"
touch "$joueur/asset/img/caisse.png"
refuse "an asset/img folder of the player's"
[ -e "$joueur/asset/img/caisse.png" ] || echec "asset/img was emptied"
nettoyer_joueur
mkdir -p "$joueur"
mkfifo "$joueur/plateaux.tvl"
refuse "a FIFO as plateaux.tvl"
nettoyer_joueur
mkdir -p "$XDG_DATA_HOME"
ln -s "$temp/disque-absent" "$joueur"
refuse "a player's folder that is a dangling link"
[ -L "$joueur" ] || echec "the player's folder link was removed"
nettoyer_joueur
# No home: nothing is made at the root of the filesystem.
[ -e /.local ] && racine_avant=1 || racine_avant=
statut=0
(cd "$ailleurs" && env -u DISPLAY -u HOME -u XDG_DATA_HOME timeout 60 "$lanceur") >"$temp/out" 2>"$temp/err" || statut=$?
[ "$statut" -eq 1 ] && [ "$(grep -c '' "$temp/err")" -eq 1 ] && grep -q '^tarvelin : .*HOME' "$temp/err" ||
    echec "without HOME: status $statut, $(cat "$temp/err")"
[ -n "$racine_avant" ] || [ ! -e /.local ] || echec "without HOME the launcher made /.local"
echo "broken folders: each repaired, or refused in one line with nothing removed"

# --- A complete folder made read-only: nothing written, and the game plays ---
lance
find "$joueur" ! -type l -exec chmod a-w {} +
releve >"$temp/avant"
lance
releve | diff -u "$temp/avant" - || echec "a start in a read-only folder changed it"
jouer "$lanceur" "$joueur" "$prefixe/lib/games/tarvelin/tarvelin"
releve | diff -u "$temp/avant" - || echec "playing in a read-only folder changed it"
nettoyer_joueur
echo "read-only folder: left as it was, and played"
