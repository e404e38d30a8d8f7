#!/usr/bin/env bash
# Builds the game and its tests, then runs the whole suite on a virtual X display of its own.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

installer_paquets "${paquets_jeu[@]}" "${paquets_tests[@]}" "${paquets_art[@]}"
poser_police
# Any difference from .clang-format fails the run before anything is built.
"$racine/tools/format.sh"
construire "$racine/build/tests" all -DTARVELIN_WERROR=ON
# The code shared between threads (the listener, the dialog it signals) also under the race detector.
construire "$racine/build/tsan" tarvelin_tests -DTARVELIN_WERROR=ON -DTARVELIN_SANITIZE=thread
# The whole suite once more with AddressSanitizer, UBSan and LeakSanitizer.
construire "$racine/build/asan" all -DTARVELIN_WERROR=ON -DTARVELIN_SANITIZE=address,undefined

xvfb=
trap 'if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null; fi' EXIT
demarrer_xvfb

# Nothing outside the tree and the temporary folders: Mesa would keep its compiled shaders in
# ~/.cache (Wine's desktop integration is off in tools/windows for the same reason).
export MESA_SHADER_CACHE_DISABLE=true MESA_GLSL_CACHE_DISABLE=true
# The sanitizers name the functions of their reports through LLVM's symbolizer.
symboliseur=/usr/lib/llvm-14/bin/llvm-symbolizer
export ASAN_SYMBOLIZER_PATH=$symboliseur
# Mesa's GL driver is unloaded when the last X connection closes, taking the roots of its own
# allocations with it, so LeakSanitizer would blame them on the game: loaded from the start, it
# stays. Every run under AddressSanitizer, the fuzz targets' too, preloads it.
pilote=$(ls /usr/lib/*/dri/swrast_dri.so | head -n1)

# Each test that opens windows starts a display of its own: the tests run side by side.
ctest --test-dir "$racine/build/tests" --output-on-failure -j"$(nproc)"

# llvmpipe's worker threads sync in ways the race detector cannot follow; without them every
# report is about the game's own threads.
LP_NUM_THREADS=0 TSAN_OPTIONS="halt_on_error=1 exitcode=66 external_symbolizer_path=$symboliseur" \
    "$racine/build/tsan/tests/tarvelin_tests" --gtest_filter='Ecoute*:Victoire*' --gtest_brief=1

# The packaging tests are left out: they run cmake and cpack, not the game's code; so are the
# shell tests of the tests' own displays and of the Windows cache's lock and licence rule, and the
# checks of the pages and pictures (label doc), whose shells, Perl and cairo LeakSanitizer would
# report.
# Under the sanitizers the game runs several times slower; the tests wait on what they need to
# see, never a fixed time, so a test that fails here fails the run. A sanitizer's report in the
# output of a program whose status a test does not look at fails the run too.
journal_asan=$(mktemp)
LD_PRELOAD="$(g++ -print-file-name=libasan.so) $pilote" \
    ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1:external_symbolizer_path=$symboliseur \
    ctest --test-dir "$racine/build/asan" --output-on-failure -j"$(nproc)" -E '^(install_|virtual_display$|windows_cache$|windows_licence_rule$)' -LE '^doc$' 2>&1 |
    tee "$journal_asan"
if grep -qE 'ERROR: (Address|Leak)Sanitizer|runtime error:' "$journal_asan"; then
    rm -f "$journal_asan"
    echo "a sanitizer reported the errors above" >&2
    exit 1
fi
rm -f "$journal_asan"

# The inputs from outside the game, the map file, a picture file and a peer's bytes, under libFuzzer with
# AddressSanitizer and UBSan: each target replays its corpus (tests/fuzz/corpus), then mutates it
# for a fixed number of runs from a fixed seed, so that a run fails only for a fault of the game
# and any failure replays as it came (`fuzz_X -seed=S -runs=N ...`, the line it prints). New
# inputs go to a throw-away folder; a crash fails the run and leaves its input in
# build/fuzz/crashes. The runs are counted, not timed: a slower machine takes longer over the
# same inputs instead of trying fewer.
(
    export CC=clang-14 CXX=clang++-14
    construire "$racine/build/fuzz" tarvelin_fuzz -DTARVELIN_WERROR=ON -DTARVELIN_FUZZ=ON \
        -DTARVELIN_SANITIZE=address,undefined
)
(
    nouveaux=$(mktemp -d)
    trap 'rm -rf "$nouveaux"' EXIT
    mkdir -p "$racine/build/fuzz/crashes"
    graine=${TARVELIN_FUZZ_GRAINE:-1}
    for cible in carte:8000 image:20000 ecoute:40000; do
        nom=${cible%%:*} essais=${cible##*:}
        mkdir "$nouveaux/$nom"
        if ! LD_PRELOAD=$pilote UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1:external_symbolizer_path=$symboliseur \
            "$racine/build/fuzz/tests/fuzz/fuzz_$nom" -seed="$graine" -runs="$essais" -timeout=10 \
            -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$racine/build/fuzz/crashes/" \
            "$nouveaux/$nom" "$racine/tests/fuzz/corpus/$nom" >"$nouveaux/journal" 2>&1; then
            grep -Ev '^#[0-9]+[[:space:]]+(NEW|REDUCE|pulse)' "$nouveaux/journal" >&2
            echo "fuzz_$nom failed (seed $graine, $essais runs)" >&2
            exit 1
        fi
        echo "fuzz_$nom: seed $graine, $(grep -Eo 'number_of_executed_units: *[0-9]+' "$nouveaux/journal" |
            grep -Eo '[0-9]+$') runs, $(grep -Eo 'average_exec_per_sec: *[0-9]+' "$nouveaux/journal" |
            grep -Eo '[0-9]+$') per second"
    done
)

# The Windows build, cross-compiled here and tested under Wine on the same display.
"$racine/tools/windows/tests.sh"
