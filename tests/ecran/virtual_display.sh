#!/usr/bin/env bash
# tarvelin_avec_ecran: programs started at the same instant each get a display of their own at
# 1920 x 1080, the program's status comes back, and no server outlives its program.
# Usage: virtual_display.sh <tarvelin_avec_ecran>
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../commun/wait.sh"
avec_ecran=$1
temp=$(mktemp -d)
trap 'rm -rf "$temp"' EXIT

for tour in 1 2 3; do
    rm -f "$temp"/depart "$temp"/ecran.*
    pids=()
    for n in $(seq 12); do
        # Each waits for the same file, so that the twelve servers start together.
        (
            until [ -e "$temp/depart" ]; do sleep 0.01; done
            # The program names its display, the display's size and its server, the Xvfb
            # started beside it by the same parent.
            exec "$avec_ecran" sh -c 'test -S "/tmp/.X11-unix/X${DISPLAY#:}" || exit 1
                for f in /proc/[0-9]*/stat; do
                    { read -r pid nom etat parent reste <"$f"; } 2>/dev/null || continue
                    [ "$parent" = "$PPID" ] && [ "$nom" = "(Xvfb)" ] && serveur=$pid
                done
                echo "$DISPLAY $(xdotool getdisplaygeometry) ${serveur:-?}"' >"$temp/ecran.$n" 2>&1
        ) &
        pids+=($!)
    done
    touch "$temp/depart"
    for p in "${pids[@]}"; do
        wait "$p" || echec "round $tour: a program on its own display failed: $(cat "$temp"/ecran.*)"
    done
    sort "$temp"/ecran.* >"$temp/vus"
    [ "$(awk '{ print $2 " " $3 }' "$temp/vus" | sort -u)" = "1920 1080" ] ||
        echec "round $tour: not every display is 1920 x 1080: $(cat "$temp/vus")"
    [ "$(cut -d' ' -f1 "$temp/vus" | sort -u | wc -l)" -eq 12 ] ||
        echec "round $tour: twelve programs did not get twelve displays: $(cat "$temp/vus")"
    # A server stops with its program. Its process is watched, not its display's socket: the
    # tests beside this one start servers of their own, which may take the same number at once.
    while read -r d largeur hauteur serveur; do
        [ "$serveur" != "?" ] || echec "round $tour: no server found beside the program on $d"
        attendre 10 test ! -e "/proc/$serveur" ||
            echec "round $tour: the server of $d (process $serveur) outlived its program"
    done <"$temp/vus"
done

statut=0
"$avec_ecran" sh -c 'exit 7' || statut=$?
[ "$statut" -eq 7 ] || echec "the program's status 7 came back as $statut"
statut=0
"$avec_ecran" 2>"$temp/usage" || statut=$?
[ "$statut" -eq 2 ] && grep -q usage "$temp/usage" || echec "no program: status $statut, $(cat "$temp/usage")"
echo "twelve displays at once, three rounds; statuses carried"
