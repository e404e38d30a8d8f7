#!/usr/bin/env bash
# licence_rule.sh LICENCES_SH: the zip's licence check (tests/windows/licences.sh) on small
# maps and zips of its own, with libraries this Linux machine has (zlib1g-dev, libpng-dev): it
# passes on licences that match what is linked, and fails, naming the file, on a library with
# no licence, a licence with no library, a licence of the wrong text, a file of no package and a
# cached library's licence missing.
set -euo pipefail
verifier=$1
travail=$(mktemp -d)
trap 'rm -rf "$travail"' EXIT
echec=0
zlib=$(dpkg -L zlib1g-dev | grep '/libz\.a$' | head -n1)
png=$(dpkg -L libpng-dev | grep '/libpng16\.a$' | head -n1)
paquet_png=$(dpkg -S "$png" | head -n1 | cut -d: -f1)

cat >"$travail/table" <<TABLE
= Tarvelin.txt
prefix/lib/libsfml-*-s.a SFML.txt
zlib1g-dev zlib.txt
$paquet_png libpng.txt
TABLE
mkdir -p "$travail/cache/prefix/lib" "$travail/cache/licences"
: >"$travail/cache/prefix/lib/libsfml-graphics-s.a"
echo "SFML's licence" >"$travail/cache/licences/SFML.txt"

# carte NAME FILE...: a map in ld's layout: each FILE an archive member taken in, or with .o a
# file loaded.
carte() {
    local nom=$1 f
    shift
    {
        echo "Archive member included to satisfy reference by file (symbol)"
        echo
        for f in "$@"; do
            [[ "$f" == *.o ]] && continue
            echo "$f(membre.o)"
            echo "                              CMakeFiles/jeu.dir/main.cpp.obj (symbole)"
        done
        echo
        echo "Discarded input sections"
        echo
        for f in "$@"; do
            [[ "$f" == *.o ]] && echo "LOAD $f"
        done
        echo "LOAD dll stuff"
    } >"$travail/$nom.map"
}
# zip NAME FILE=SOURCE...: a zip folder whose licences/ holds each FILE, a copy of SOURCE.
zip() {
    local nom=$1 paire
    shift
    mkdir -p "$travail/$nom/licences"
    for paire in "$@"; do
        cp "${paire#*=}" "$travail/$nom/licences/${paire%%=*}"
    done
}
echo "ours" >"$travail/Tarvelin.txt"
complet=(Tarvelin.txt="$travail/Tarvelin.txt" zlib.txt=/usr/share/doc/zlib1g-dev/copyright
    libpng.txt="/usr/share/doc/$paquet_png/copyright" SFML.txt="$travail/cache/licences/SFML.txt")
carte tout libtarvelin_core.a "$zlib" "$png" "$travail/cache/prefix/lib/libsfml-graphics-s.a"
carte sans_png libtarvelin_core.a "$zlib" "$travail/cache/prefix/lib/libsfml-graphics-s.a"
echo "not a package's" >"$travail/orphelin.o"
carte orphelin "$travail/orphelin.o"

zip juste "${complet[@]}"
zip sans_licence_png "${complet[@]:0:2}" "${complet[3]}"
zip sans_sfml "${complet[@]:0:3}"
zip mauvais_texte "${complet[@]:0:2}" libpng.txt=/usr/share/doc/zlib1g-dev/copyright "${complet[3]}"

# cas NAME ZIP MAP EXPECTED_STATUS [EXPECTED_WORDS]: one run of the check.
cas() {
    local nom=$1 zip=$2 carte=$3 attendu=$4 mots=${5:-} statut=0
    "$verifier" "$travail/table" "$travail/cache" "$travail/$zip" "$travail/$carte.map" \
        >"$travail/sortie" 2>&1 || statut=$?
    if [ "$statut" -ne "$attendu" ] || { [ -n "$mots" ] && ! grep -qF -- "$mots" "$travail/sortie"; }; then
        echo "$nom: status $statut (expected $attendu, saying \"$mots\"):" >&2
        cat "$travail/sortie" >&2
        echec=1
    fi
}
cas "every library with its licence" juste tout 0
cas "a library linked with no licence" sans_licence_png tout 1 "licences/libpng.txt is missing"
cas "a licence with no library" juste sans_png 1 "licences/libpng.txt covers no library"
cas "a licence of another text" mauvais_texte tout 1 "licences/libpng.txt is not the text of"
cas "a file of no package" juste orphelin 1 "orphelin.o is linked in with no licence"
cas "a cached library's licence missing" sans_sfml tout 1 "licences/SFML.txt is missing"
exit $echec
