#!/usr/bin/env bash
# paquet.sh <cpack> <build folder> <source tree> <version>: builds the Debian package, checks its
# control fields and contents, then unpacks it into a throw-away root and plays from there.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/commun.sh"
cpack=$1 build=$2 source=$3 version=$4

(cd "$build" && "$cpack" -G DEB -B "$temp/paquet") >"$temp/cpack.log" 2>&1 ||
    echec "cpack failed: $(cat "$temp/cpack.log")"
deb=$temp/paquet/tarvelin_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || echec "no $(basename "$deb") in: $(ls "$temp/paquet")"

champ() {
    dpkg-deb -f "$deb" "$1"
}
for attendu in "Package=tarvelin" "Version=$version" "Section=games" \
    "Architecture=$(dpkg --print-architecture)"; do
    [ "$(champ "${attendu%%=*}")" = "${attendu#*=}" ] ||
        echec "${attendu%%=*} is \"$(champ "${attendu%%=*}")\", not \"${attendu#*=}\""
done
[[ "$(champ Maintainer)" =~ ^[^\<]+\ \<[^@\>]+@[^\>]+\>$ ]] ||
    echec "Maintainer \"$(champ Maintainer)\" is not \"Name <address>\""
[ "$(dpkg-deb -f "$deb" Description | wc -l)" -gt 1 ] || echec "no long description"

# Depends: each package the game needs, and each one known to dpkg and satisfied here, as it
# must be on any Debian 12 with these packages installed.
depends=$(champ Depends)
echo "Depends: $depends"
IFS=',' read -ra relations <<<"$depends"
noms=" "
for relation in "${relations[@]}"; do
    read -r nom contrainte <<<"$relation"
    noms+="$nom "
    installee=$(dpkg-query -W -f='${Version}' "$nom" 2>/dev/null) ||
        echec "$nom is not a package installed here"
    if [ -n "$contrainte" ]; then
        read -r operateur minimum <<<"${contrainte//[()]/}"
        dpkg --compare-versions "$installee" "$operateur" "$minimum" ||
            echec "$nom $installee does not satisfy ($contrainte)"
    fi
done
for paquet in libsfml-graphics2.5 libsfml-window2.5 libsfml-system2.5 libsfml-network2.5 \
    libx11-6 fonts-open-sans libc6 libstdc++6; do
    [[ "$noms" == *" $paquet "* ]] || echec "Depends lacks $paquet"
done

# The same files and links as cmake --install puts, under /usr, owned by root: the launcher and
# the game executable, everything else read-only; the font link relative within /usr.
dpkg-deb -c "$deb" >"$temp/contenu"
fichiers_attendus "$source" | sed 's|^|./usr/|' >"$temp/attendu"
awk '$1 !~ /^d/ { print $6 }' "$temp/contenu" | sort >"$temp/empaquete"
diff -u "$temp/attendu" "$temp/empaquete" || echec "packaged files differ from the expected ones (- missing, + extra)"
while read -r droits proprietaire _ _ _ chemin _; do
    case $droits$chemin in
    d*) continue ;;
    -rwxr-xr-x./usr/bin/tarvelin | -rwxr-xr-x./usr/lib/games/tarvelin/tarvelin | -rw-r--r--*) ;;
    lrwxrwxrwx./usr/share/games/tarvelin/asset/font/police.ttf) ;;
    *) echec "$chemin has mode $droits" ;;
    esac
    [ "$proprietaire" = root/root ] || echec "$chemin belongs to $proprietaire"
done <"$temp/contenu"
lien=./usr/share/games/tarvelin/asset/font/police.ttf
grep -qF " $lien -> ../../../../fonts/truetype/open-sans/OpenSans-CondLight.ttf" \
    "$temp/contenu" || echec "no relative link to the system font: $(grep police "$temp/contenu")"

# Unpacked into a throw-away root, the game runs; that root's /usr/share/fonts is the system's,
# as it is where fonts-open-sans is installed.
racine=$temp/racine
dpkg -x "$deb" "$racine"
ln -s /usr/share/fonts "$racine/usr/share/fonts"
jouer "$racine/usr/bin/tarvelin" "$racine/usr/share/games/tarvelin" "$racine/usr/lib/games/tarvelin/tarvelin"
