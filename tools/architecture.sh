#!/usr/bin/env bash
# Draws doc/architecture.png, the programs and libraries of the tree and which uses which, from
# CMake's own graph of the targets: the picture follows the CMake files, never a hand's drawing.
# Needs graphviz (installed, as root, when missing).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

installer_paquets "${paquets_jeu[@]}" "${paquets_doc[@]}"
poser_police
temp=$(mktemp -d)
trap 'rm -rf "$temp"' EXIT
# The players' programs, their libraries and the board tools; neither tests, benchmarks nor the
# system's libraries.
cat >"$temp/CMakeGraphVizOptions.cmake" <<'OPTIONS'
set(GRAPHVIZ_GRAPH_NAME "Tarvelin")
set(GRAPHVIZ_EXTERNAL_LIBS FALSE)
set(GRAPHVIZ_GENERATE_PER_TARGET FALSE)
set(GRAPHVIZ_GENERATE_DEPENDERS FALSE)
set(GRAPHVIZ_IGNORE_TARGETS "^tarvelin_bench" "_tests$" "^tarvelin_sonde$" "^tarvelin_nu$"
    "^tarvelin_scene_nue$" "^tarvelin_ensemble$" "^tarvelin_figures$" "^tarvelin_bench_")
OPTIONS
cmake -S "$racine" -B "$temp" -DTARVELIN_TESTS=OFF -DTARVELIN_OUTILS=ON \
    --graphviz="$temp/cibles.dot" >/dev/null
# CMake's legend names every kind of target it knows; the page says what the shapes are.
sed -i '/^subgraph clusterLegend {/,/^}/d' "$temp/cibles.dot"
sed -i 's/^node \[/graph [ rankdir = "BT", fontname = "DejaVu Sans" ];\nnode [ fontname = "DejaVu Sans" ];\nnode [/' "$temp/cibles.dot"
dot -Tpng -Gdpi=96 "$temp/cibles.dot" -o "$racine/doc/architecture.png"
echo "doc/architecture.png"
