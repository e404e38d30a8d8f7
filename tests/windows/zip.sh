#!/usr/bin/env bash
# zip.sh CPACK BUILD OBJDUMP NAME: makes the players' zip from the Windows build and checks what
# it holds: the programs, with the game's icon, and every file the game and editor read, the
# licences and the French notes, all in one folder NAME.
set -euo pipefail
cpack=$1 build=$2 objdump=$3 nom=$4
travail=$(mktemp -d)
trap 'rm -rf "$travail"' EXIT
"$cpack" --config "$build/CPackConfig.cmake" -G ZIP -B "$travail" >"$travail/cpack.txt" 2>&1 || {
    cat "$travail/cpack.txt" >&2
    exit 1
}
cd "$travail"
cmake -E tar xf "$nom.zip"
echec=0
for f in Tarvelin.exe tarvelin-editeur.exe programmes/Tarvelin.exe programmes/tarvelin-editeur.exe \
    icone.png LISEZMOI.txt asset/data/map.tvl \
    asset/font/police.ttf asset/font/interface.ttf asset/img/menu.png asset/img/P1.png \
    asset/img/P2.png \
    asset/img/map.png licences/Tarvelin.txt licences/SFML.txt licences/FreeType.txt \
    licences/libpng.txt licences/OpenSans-Apache-2.0.txt; do
    if [ ! -s "$nom/$f" ]; then
        echo "$nom.zip lacks $f" >&2
        echec=1
    fi
done
# Explorer's icon: a resource section, which only the icon puts there.
for exe in Tarvelin.exe programmes/Tarvelin.exe; do
    "$objdump" -h "$nom/$exe" | grep -q '\.rsrc' || {
        echo "$exe has no resources, so no icon" >&2
        echec=1
    }
done
# Notepad reads the notes: CR LF line ends, French text.
grep -q $'^Jouer\r$' "$nom/LISEZMOI.txt" || {
    echo "LISEZMOI.txt is not the French notes with CR LF line ends" >&2
    echec=1
}
exit $echec
