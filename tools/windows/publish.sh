#!/usr/bin/env bash
# publish.sh FOLDER COMMAND [ARGUMENTS...]: makes the shared cache FOLDER once, however many runs
# ask for it at the same time, and never takes away a complete one that another run may be using.
#
# FOLDER is complete when it holds the file "complet": then nothing is done. Otherwise, under an
# exclusive lock (flock on FOLDER.verrou, beside it), COMMAND runs with a new empty folder, a
# sibling of FOLDER, as its last argument; when it succeeds and has written "complet" there, that
# folder takes FOLDER's name in one rename (COMMAND finds that name in PUBLIER_DOSSIER, for the
# paths it writes into its files). A run that finds another building waits for its lock,
# then finds the cache complete and uses it. A failed or interrupted build leaves no cache, only
# its folder, which the next build removes. An incomplete FOLDER (from a build that wrote in place)
# is no one's: it is moved aside and removed before the rename.
#
# The lock is kept on its file for good: removing the file would let two runs lock two files.
set -euo pipefail

if [ $# -lt 2 ]; then
    echo "Utilisation : $0 DOSSIER COMMANDE [ARGUMENTS...]" >&2
    exit 2
fi
cache=$1
shift
[ -f "$cache/complet" ] && exit 0

mkdir -p "$(dirname "$cache")"
exec 9>>"$cache.verrou"
if ! flock -n 9; then
    echo "another run is building $cache: waiting for it" >&2
    flock 9
fi
[ -f "$cache/complet" ] && exit 0

# Folders of builds that were killed: only the lock's holder builds, so none is in use.
rm -rf "$cache".construction.*
# Made as mkdir makes any folder, readable by all (mktemp's would be its owner's alone).
construction=$cache.construction.$$
mkdir "$construction"
trap 'rm -rf "$construction"' EXIT
PUBLIER_DOSSIER=$cache "$@" "$construction"
if [ ! -f "$construction/complet" ]; then
    echo "$* did not complete $construction" >&2
    exit 1
fi
if [ -e "$cache" ]; then
    mv -T "$cache" "$construction.ancien"
    rm -rf "$construction.ancien"
fi
mv -T "$construction" "$cache"
trap - EXIT
