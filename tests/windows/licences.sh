#!/usr/bin/env bash
# licences.sh TABLE CACHE ZIP MAP...: fails unless the licence files of the zip match what its
# programs link, by the table TABLE (dist/windows/licences.txt). CACHE is the Windows libraries'
# folder (tools/windows/toolchain.sh); ZIP the zip's folder unpacked, or a build folder, installed
# here as cpack would; each MAP a program's linker map file.
#
# Every archive member and object file a map lists is the game's own (a relative path, or
# under the build folder), one of the cache's archives, or a file of a Debian package (dpkg -S):
# each needs its table line, and the zip the files that line names, with the text of their
# source. A file in licences/ that no linked library and no "=" line asks for fails too.
set -euo pipefail
table=$1 cache=$2 zip=$3
shift 3
travail=$(mktemp -d)
trap 'rm -rf "$travail"' EXIT
if [ -f "$zip/cmake_install.cmake" ]; then
    cmake --install "$zip" --prefix "$travail/zip" >/dev/null
    zip=$travail/zip
fi
echec=0
ko() {
    echo "$*" >&2
    echec=1
}
: >"$travail/attendues"
# attendre_licence FILE SOURCE: FILE must be in the zip's licences/ with SOURCE's text.
attendre_licence() {
    grep -qxF "$1" "$travail/attendues" && return 0
    echo "$1" >>"$travail/attendues"
    if [ ! -f "$zip/licences/$1" ]; then
        ko "licences/$1 is missing (for $3)"
    elif [ -n "$2" ] && ! cmp -s "$2" "$zip/licences/$1"; then
        ko "licences/$1 is not the text of $2"
    fi
}

# The files each map says were linked in: archive members, then plain object files.
for carte in "$@"; do
    [ -s "$carte" ] || ko "no map file $carte"
    sed -n '/^Archive member included/,/^\(Discarded input sections\|Memory Configuration\)/p' \
        "$carte" | grep -E '^[^[:space:]].*\(' | sed 's/(.*//'
    sed -n 's/^LOAD \(.*\.o\(bj\)\?\)$/\1/p' "$carte"
done | sort -u >"$travail/lies"

while read -r fichier; do
    if [[ "$fichier" != /* ]]; then
        continue # the game's own, built beside the maps
    fi
    reel=$(realpath -m "$fichier")
    ligne=
    if [[ "$reel" == "$(realpath -m "$cache")"/* ]]; then
        relatif=${reel#"$(realpath -m "$cache")"/}
        while read -r motif fichiers; do
            # shellcheck disable=SC2053 # the table's globs
            if [[ "$motif" == prefix/* && "$relatif" == $motif ]]; then
                ligne="$motif $fichiers"
                for f in $fichiers; do
                    attendre_licence "$f" "$cache/licences/$f" "$relatif"
                done
            fi
        done < <(grep -vE '^(#|$)' "$table")
    elif paquet=$(dpkg -S "$reel" 2>/dev/null | head -n1 | cut -d: -f1) && [ -n "$paquet" ]; then
        paquet=${paquet%%,*}
        fichiers=$(awk -v p="$paquet" '$1 == p { $1 = ""; print }' "$table")
        if [ -n "$fichiers" ]; then
            ligne=$paquet
            for f in $fichiers; do
                attendre_licence "$f" "/usr/share/doc/$paquet/copyright" "$paquet"
            done
        fi
    fi
    [ -n "$ligne" ] || ko "$reel is linked in with no licence (no line of $table covers it)"
done <"$travail/lies"

for f in $(awk '$1 == "=" { $1 = ""; print }' "$table"); do
    attendre_licence "$f" "" "the zip itself"
done
for f in "$zip"/licences/*; do
    grep -qxF "$(basename "$f")" "$travail/attendues" ||
        ko "licences/$(basename "$f") covers no library the programs link"
done
exit $echec
