#!/usr/bin/env bash
# cache.sh PUBLIER: the shared cache of the Windows libraries, built by tools/windows/publish.sh
# around a small build step of the same shape as the real one (many files, then "complet").
# Two runs released at the same instant, several rounds: both end well on a complete cache,
# built once, with nothing left beside it. Then a cache already complete is left as it is, an
# incomplete one is replaced, and a failed build leaves no cache and does not stop the next.
set -euo pipefail
publier=$1
travail=$(mktemp -d)
trap 'rm -rf "$travail"' EXIT
echec=0
ko() {
    echo "$*" >&2
    echec=1
}

# The build step: counts its runs, writes 300 files one by one and the name its folder will have,
# then marks the folder complete.
cat >"$travail/etape.sh" <<'EOF'
#!/usr/bin/env bash
set -euo pipefail
echo "$$" >>"$COMPTE"
mkdir "$1/prefix"
for i in $(seq 300); do
    echo "$i" >"$1/prefix/f$i"
done
[ -z "${ECHOUER:-}" ] || exit 3
echo "$PUBLIER_DOSSIER" >"$1/chemin"
echo fini >"$1/complet"
EOF
chmod +x "$travail/etape.sh"

# A cache complete as the build step makes it.
complet() {
    [ -f "$1/complet" ] && [ "$(find "$1/prefix" -type f | wc -l)" -eq 300 ] &&
        [ "$(cat "$1/prefix/f300")" = 300 ] && [ "$(cat "$1/chemin")" = "$1" ]
}

# Nothing beside the cache but its lock.
propre() {
    local reste
    reste=$(find "$(dirname "$1")" -mindepth 1 -maxdepth 1 ! -name "$(basename "$1")" \
        ! -name "$(basename "$1").verrou")
    [ -z "$reste" ] || ko "left beside the cache: $reste"
}

for tour in $(seq 10); do
    dossier=$travail/tour$tour
    mkdir "$dossier"
    cache=$dossier/cache/sfml_mingw
    export COMPTE=$dossier/compte
    : >"$COMPTE"
    # The barrier: both runs open the FIFO, say so, and block reading it until the test, which
    # holds it open too, closes its end. Neither can start before the other is ready.
    mkfifo "$dossier/depart"
    exec 8<>"$dossier/depart"
    pids=()
    for run in 1 2; do
        (
            exec 8>&- 3<"$dossier/depart"
            touch "$dossier/pret$run"
            cat <&3 >/dev/null
            exec "$publier" "$cache" "$travail/etape.sh"
        ) >"$dossier/run$run.out" 2>&1 &
        pids+=($!)
    done
    for _ in $(seq 600); do
        [ -f "$dossier/pret1" ] && [ -f "$dossier/pret2" ] && break
        sleep 0.05
    done
    exec 8>&-
    for run in 1 2; do
        if ! wait "${pids[$((run - 1))]}"; then
            ko "round $tour, run $run failed: $(cat "$dossier/run$run.out")"
        fi
    done
    complet "$cache" || ko "round $tour: the cache is not complete"
    [ "$(wc -l <"$COMPTE")" -eq 1 ] || ko "round $tour: built $(wc -l <"$COMPTE") times"
    propre "$cache"
done

# A complete cache is used as it is: not built again, not replaced.
dossier=$travail/complet
cache=$dossier/cache/c
export COMPTE=$dossier/compte
mkdir -p "$dossier" && : >"$COMPTE"
"$publier" "$cache" "$travail/etape.sh"
inode=$(stat -c %i "$cache")
"$publier" "$cache" "$travail/etape.sh"
[ "$(stat -c %i "$cache")" = "$inode" ] && [ "$(wc -l <"$COMPTE")" -eq 1 ] ||
    ko "a complete cache was built again"

# An incomplete cache, as a build cut short in place left it, is replaced whole.
dossier=$travail/incomplet
cache=$dossier/cache/c
export COMPTE=$dossier/compte
mkdir -p "$cache/prefix" && : >"$COMPTE" && echo vieux >"$cache/prefix/f1"
echo vieux >"$cache/prefix/vieux"
"$publier" "$cache" "$travail/etape.sh" || ko "an incomplete cache was not rebuilt"
complet "$cache" && [ ! -e "$cache/prefix/vieux" ] || ko "the incomplete cache was kept"
propre "$cache"

# A failed build: its status, no cache, nothing left; the next run builds the cache.
dossier=$travail/echec
cache=$dossier/cache/c
export COMPTE=$dossier/compte
mkdir -p "$dossier" && : >"$COMPTE"
statut=0
ECHOUER=1 "$publier" "$cache" "$travail/etape.sh" 2>/dev/null || statut=$?
[ "$statut" -eq 3 ] || ko "a failed build ended with status $statut, not its own 3"
[ ! -e "$cache" ] || ko "a failed build left a cache"
propre "$cache"
"$publier" "$cache" "$travail/etape.sh" && complet "$cache" ||
    ko "no cache after a failed build"
exit $echec
