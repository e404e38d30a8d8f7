#!/usr/bin/env bash
# Whole-process figures of the game against the bare SFML program tarvelin_nu, both timed on the
# screen by tarvelin_sonde: from start-up to the first menu frame, and, Return typed on the second
# menu entry, from the last menu frame to the first match frame. RUNS pairs of runs, one of each
# program in turn first; each figure is the median of its runs, the ratio the median of the
# pairs' game / bare ratios, given with the range that holds the true median at 95 %.
#
#   bench/processes.sh [BUILD_FOLDER [RUNS [SECOND_PROGRAM]]]
#
# BUILD_FOLDER (default build/bench) is configured in Release and built as needed; RUNS defaults
# to 41. SECOND_PROGRAM takes the bare program's place, e.g. the game built from an older commit
# for an A/B of two versions of the game. Uses $DISPLAY when set, otherwise a virtual display of
# its own (Xvfb at 1920 x 1080).
# The game's real pictures and font are copied into a throw-away folder, the game's working one.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../tools/setup.sh"
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

construction=${1:-$racine/build/bench}
runs=${2:-41}
installer_paquets "${paquets_jeu[@]}" libbenchmark-dev xvfb libgl1-mesa-dri libx11-dev libxtst-dev \
    libxdamage-dev
# Configured every time: a folder configured before Google Benchmark was installed has no
# benchmark targets until CMake looks again.
cmake -S "$racine" -B "$construction" -DCMAKE_BUILD_TYPE=Release -DTARVELIN_TESTS=OFF -DTARVELIN_OUTILS=ON >/dev/null
cmake --build "$construction" -j "$(nproc)" --target tarvelin tarvelin_nu tarvelin_sonde >/dev/null
jeu=$construction/tarvelin
nu=${3:-$construction/bench/tarvelin_nu}
sonde=$construction/bench/tarvelin_sonde

dossier=$(mktemp -d)
xvfb=
trap 'if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null; fi; rm -rf "$dossier"' EXIT

if [ -z "${DISPLAY:-}" ]; then
    demarrer_xvfb
fi

dossier_du_jeu "$dossier"
bibliotheque_dense "$dossier"

# Scene points and what they show, in the 950 x 600 scene: the left arrow of the focus frame
# on the first entry and two spots of the menu picture; the arrow on the second entry and the
# first entry without it; the score panel's grey and the crate of the fifth cell.
img=asset/img
menu="293,372=$img/focus.png@18,22;40,560=$img/menu.png@40,560;900,100=$img/menu.png@900,100"
entree2="293,417=$img/focus.png@18,22;293,372=$img/menu.png@293,372"
partie="875,560=C0C0C0;275,75=$img/caisse.png@25,25"

# mesurer <program> <figure>: one run, milliseconds on standard output.
mesurer() {
    local resultat
    if [ "$2" = demarrage ]; then
        resultat=$(cd "$dossier" && "$sonde" --menu "$menu" -- "$1")
    else
        resultat=$(cd "$dossier" && "$sonde" --menu "$menu" --entree2 "$entree2" \
            --partie "$partie" -- "$1")
    fi
    # The closed window must be gone from the screen before the next run looks at it.
    sleep 0.3
    echo "$resultat"
}

mediane() {
    sort -g | awk '{ v[NR] = $1 }
        END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

for figure in demarrage partie; do
    : >"$dossier/$figure.jeu"
    : >"$dossier/$figure.nu"
    for run in $(seq "$runs"); do
        if ((run % 2)); then
            mesurer "$jeu" "$figure" >>"$dossier/$figure.jeu"
            mesurer "$nu" "$figure" >>"$dossier/$figure.nu"
        else
            mesurer "$nu" "$figure" >>"$dossier/$figure.nu"
            mesurer "$jeu" "$figure" >>"$dossier/$figure.jeu"
        fi
    done
done

echo "Whole-process figures on $DISPLAY, median of $runs runs each (ms), $jeu against $nu:"
for figure in demarrage partie; do
    case $figure in
    demarrage) nom="Start-up to the first menu frame" ;;
    partie) nom="Last menu frame to the first match frame" ;;
    esac
    m_jeu=$(mediane <"$dossier/$figure.jeu")
    m_nu=$(mediane <"$dossier/$figure.nu")
    # Run i of the game and run i of the bare program are a pair, taken one right after the
    # other: the ratio is the median of the pairs' ratios, which a load that comes and goes on
    # the machine shifts far less than the ratio of the two medians.
    paste "$dossier/$figure.jeu" "$dossier/$figure.nu" | awk '{ print $1 / $2 }' |
        sort -g >"$dossier/$figure.ratios"
    ratio=$(mediane <"$dossier/$figure.ratios")
    # How far the median ratio may be from the true one: the ranks k and n + 1 - k of the sorted
    # ratios bound the median with at least 95 % confidence, k the largest rank for which fewer
    # than k of n ratios fall below the median with a probability of at most 2.5 %.
    intervalle=$(awk '{ r[NR] = $1 }
            END {
                n = NR; p = 0.5 ^ n; cumul = 0; k = 0
                for (i = 0; i < n; i++) { cumul += p; if (cumul > 0.025) break; k = i + 1
                                          p = p * (n - i) / (i + 1) }
                if (k < 1) k = 1
                printf "%.3f to %.3f", r[k], r[n + 1 - k]
            }' "$dossier/$figure.ratios")
    awk -v nom="$nom" -v j="$m_jeu" -v n="$m_nu" -v r="$ratio" -v i="$intervalle" \
        'BEGIN { printf "  %-52s game %8.1f  bare %8.1f  ratio %.3f (95 %%: %s)\n", nom, j, n, r, i }'
    echo "    game runs: $(sort -g "$dossier/$figure.jeu" | xargs printf '%.0f ')"
    echo "    bare runs: $(sort -g "$dossier/$figure.nu" | xargs printf '%.0f ')"
done
