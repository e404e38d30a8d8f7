#!/usr/bin/env bash
# launcher.sh CMAKE BUILD WINE: the Windows launcher under Wine, on the X display it was given,
# installed as the zip lays it out. The player's boards in the profile (%APPDATA%\Tarvelin), the
# composition rule, two starts at once both reaching the game, the two modes side by side each
# on its own library, each game's folder gone once the game is closed, and 64 MiB of NUL bytes.
set -euo pipefail
cmake=$1 build=$2 wine_sh=$3
[ -n "${DISPLAY:-}" ] || { echo "FAIL: DISPLAY must name a running X server" >&2; exit 1; }
: "${WINEPREFIX:?the Wine prefix}"
wine() { "$wine_sh" "$WINEPREFIX" "$@"; }
temp=$(mktemp -d)
profil=$WINEPREFIX/drive_c/users/$(id -un)/AppData/Roaming/Tarvelin
# Ends the games this test's launchers started, by their process ids: Wine names each process
# by its Windows path, in this test's own folder.
jeux() {
    local p
    for p in /proc/[0-9]*; do
        # A process may end between the listing and the reading: its line is then no game's.
        { tr '\0' ' ' <"$p/cmdline"; } 2>/dev/null | grep -qF "$(basename "$temp")\zip\programmes\Tarvelin.exe" &&
            echo "${p#/proc/}"
    done
}
fermer_tout() {
    local j
    for j in $(jeux); do kill "$j" 2>/dev/null || true; done
}
nettoyer() {
    fermer_tout
    wait 2>/dev/null || true
    rm -rf "$temp" "$profil"
}
trap nettoyer EXIT
source "$(dirname "${BASH_SOURCE[0]}")/../commun/wait.sh"

installer "$cmake" "$build" "$temp/zip"
lanceur=$temp/zip/Tarvelin.exe
livres=$temp/zip/asset/data/map.tvl
rm -rf "$profil"
# Wine's profile is made on the first run: the folder of the player's boards is there after it.
wine "$lanceur" --version >"$temp/version" 2>&1 || echec "--version: $(cat "$temp/version")"
grep -q '^tarvelin (Tarvelin) [0-9]' "$temp/version" || echec "--version said $(cat "$temp/version")"

zeros=$(printf '%0140d' 0)
mkdir -p "$profil"
for n in 1 2; do printf '1%s99%s2%03d%s\r\n' "${zeros:1:5}" "${zeros:8:5}" "$n" "${zeros:17}"; done \
    >"$profil/plateaux.tvl"
tr -d '\r' <"$profil/plateaux.tvl" >"$temp/miens"

parties() { find "$profil/parties" -mindepth 1 -maxdepth 1 -name 'partie-*' 2>/dev/null | sort; }
fenetres() { xdotool search --onlyvisible --name '^Tarvelin$' 2>/dev/null | wc -l; }
au_moins() { [ "$(parties | wc -l)" -ge "$1" ] && [ "$(fenetres)" -ge "$1" ]; }

# Two default starts at once, then one of --les-miens: three games, each on its own library.
wine "$lanceur" >"$temp/out1" 2>"$temp/err1" &
wine "$lanceur" >"$temp/out2" 2>"$temp/err2" &
attendre 120 au_moins 2 || echec "two starts at once did not both reach the game: $(cat "$temp"/err*)"
for p in $(parties); do
    bilan=$(awk -v miens="$temp/miens" -v livres="$livres" '
        FILENAME == miens { m[$0] = 1; next }
        FILENAME == livres { sub(/\r$/, ""); l[$0] = 1; next }
        { n++; if ($0 in m) a++; else if (!($0 in l) || vu[$0]++) faute = "a line not shipped, or twice" }
        END { print n, a, faute }' "$temp/miens" "$livres" "$p/asset/data/map.tvl")
    [ "$bilan" = "500 167 " ] || echec "$p: the default library is not a third the player's: $bilan"
done
parties >"$temp/avant"
cp "$(head -n1 "$temp/avant")/asset/data/map.tvl" "$temp/premiere"
wine "$lanceur" --les-miens >"$temp/out3" 2>"$temp/err3" &
attendre 120 au_moins 3 || echec "--les-miens did not reach the game: $(cat "$temp/err3")"
miens=$(parties | grep -vxFf "$temp/avant")
cmp -s "$temp/miens" "$miens/asset/data/map.tvl" || echec "the --les-miens library is not the player's boards"
cmp -s "$temp/premiere" "$(head -n1 "$temp/avant")/asset/data/map.tvl" ||
    echec "starting --les-miens changed a running game's library"
echo "two starts at once and --les-miens beside them: each game on its own library"

[ "$(jeux | wc -l)" -eq 3 ] || echec "not three games running: $(jeux)"
fermer_tout
for n in 1 2 3; do
    wait -n || true
done
[ -z "$(parties)" ] || echec "games' folders left after the games: $(parties)"
echo "games ended: each launcher ended after its game, and the games' folders are gone"

# 64 MiB of NUL bytes: the game starts on the shipped boards as fast as on any file;
# --les-miens refuses in one French line.
head -c 67108864 /dev/zero >"$profil/plateaux.tvl"
wine "$lanceur" >"$temp/out4" 2>"$temp/err4" &
attendre 60 au_moins 1 || echec "64 MiB of NUL bytes did not start the game within 60 s: $(cat "$temp/err4")"
fermer_tout
wait -n || true
[ -z "$(parties)" ] || echec "the game's folder is left after the game: $(parties)"
statut=0
wine "$lanceur" --les-miens >"$temp/out5" 2>"$temp/err5" || statut=$?
[ "$statut" -eq 1 ] && [ "$(grep -c '' "$temp/err5")" -eq 1 ] &&
    grep -q "^tarvelin : vous n'avez encore aucun plateau" "$temp/err5" ||
    echec "--les-miens on NUL bytes: status $statut, $(cat "$temp/err5")"
echo "64 MiB of NUL bytes: the shipped boards played; --les-miens refused in one line"
