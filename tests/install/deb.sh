#!/usr/bin/env bash
# deb.sh <cmake> <cpack> <build folder> <source tree> <version>: makes the source tarball,
# builds the Debian package from it with the commands of doc/build.md, checks the package's fields and
# contents, has lintian, appstreamcli and desktop-file-validate read it, then installs it, plays
# from /usr/games/tarvelin and removes it. Installing needs root (as in CI); otherwise the game
# is played from the package unpacked into a throw-away root.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
cmake=$1 cpack=$2 build=$3 source=$4 version=$5

# The source tarball: the tree without build folders, git's files or the copied font, and
# every file git tracks.
"$cpack" --config "$build/CPackSourceConfig.cmake" -B "$temp/source" >"$temp/cpack.log" 2>&1 ||
    echec "cpack (source) failed: $(cat "$temp/cpack.log")"
archive=$temp/source/tarvelin-$version.tar.gz
[ -f "$archive" ] || echec "no $(basename "$archive") in: $(ls "$temp/source")"
tar -tzf "$archive" | sed "s|^tarvelin-$version/||" | grep -v '/$' | sort >"$temp/archive"
! grep -E '^(build[^/]*|\.git|\.cache)(/|$)|^asset/font/police\.ttf$' "$temp/archive" ||
    echec "the source tarball holds the files above"
if git -C "$source" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git -C "$source" ls-files | sort | comm -23 - "$temp/archive" >"$temp/manquants"
    [ ! -s "$temp/manquants" ] || echec "the source tarball lacks tracked files: $(cat "$temp/manquants")"
fi

# Unpacked elsewhere, it builds the package with the commands of doc/build.md.
tar -xzf "$archive" -C "$temp"
arbre=$temp/tarvelin-$version
(
    cd "$arbre"
    "$cmake" -S . -B build/paquet -DTARVELIN_DEBIAN=ON -DTARVELIN_TESTS=OFF
    "$cmake" --build build/paquet -j "$(nproc)"
    cd build/paquet && "$cpack" -G DEB
) >"$temp/construction.log" 2>&1 || echec "the package does not build from the source tarball:
$(tail -n 30 "$temp/construction.log")"
# Every object of the game and of the editor compiled with Debian's hardening, fortified calls
# included.
for drapeaux in "$arbre"/build/paquet/CMakeFiles/tarvelin.dir/flags.make \
    "$arbre"/build/paquet/CMakeFiles/tarvelin_core.dir/flags.make \
    "$arbre"/build/paquet/editeur/CMakeFiles/tarvelin-editeur.dir/flags.make \
    "$arbre"/build/paquet/editeur/CMakeFiles/tarvelin_editeur.dir/flags.make \
    "$arbre"/build/paquet/analyse/CMakeFiles/tarvelin_analyse.dir/flags.make; do
    for drapeau in -D_FORTIFY_SOURCE=2 -fstack-protector-strong; do
        grep -qe "$drapeau" "$drapeaux" || echec "$drapeaux lacks $drapeau"
    done
done
deb=$arbre/build/paquet/tarvelin_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || echec "no $(basename "$deb") in: $(ls "$arbre/build/paquet")"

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
    libx11-6 libpng16-16 libfreetype6 zlib1g fonts-open-sans libc6 libstdc++6; do
    [[ "$noms" == *" $paquet "* ]] || echec "Depends lacks $paquet"
done

# The same files and links as cmake --install puts, under /usr with the launcher in /usr/games,
# owned by root: the launchers and the executables executable, everything else read-only; the
# font link relative within /usr.
dpkg-deb -c "$deb" >"$temp/contenu"
fichiers_attendus "$source" games | sed 's|^|./usr/|' >"$temp/attendu"
awk '$1 !~ /^d/ { print $6 }' "$temp/contenu" | sort >"$temp/empaquete"
diff -u "$temp/attendu" "$temp/empaquete" || echec "packaged files differ from the expected ones (- missing, + extra)"
while read -r droits proprietaire _ _ _ chemin _; do
    case $droits$chemin in
    d*) continue ;;
    -rwxr-xr-x./usr/games/* | -rwxr-xr-x./usr/lib/games/tarvelin/* | -rw-r--r--*) ;;
    lrwxrwxrwx./usr/share/games/tarvelin/asset/font/police.ttf) ;;
    *) echec "$chemin has mode $droits" ;;
    esac
    [ "$proprietaire" = root/root ] || echec "$chemin belongs to $proprietaire"
done <"$temp/contenu"
lien=./usr/share/games/tarvelin/asset/font/police.ttf
grep -qF " $lien -> ../../../../fonts/truetype/open-sans/OpenSans-CondLight.ttf" \
    "$temp/contenu" || echec "no relative link to the system font: $(grep police "$temp/contenu")"

# Debian's checks, informational notes included. lintian warns that it runs as root: only its
# tags count.
lintian -I --tag-display-limit 0 "$deb" >"$temp/lintian" 2>"$temp/lintian.err" ||
    echec "lintian failed: $(cat "$temp/lintian" "$temp/lintian.err")"
lintian_dit=$(cat "$temp/lintian")
echo "lintian -I: ${lintian_dit:-no tag}"
! grep -E '^[EW]: |: hardening-' "$temp/lintian" || echec "lintian reports the errors, warnings or notes above"

racine=$temp/racine
dpkg -x "$deb" "$racine"
metainfo=$racine/usr/share/metainfo/$id_appstream.metainfo.xml
appstreamcli validate --no-net "$metainfo" >"$temp/appstream" 2>&1 ||
    echec "appstreamcli rejects the metainfo: $(cat "$temp/appstream")"
echo "appstreamcli validate --no-net: $(cat "$temp/appstream")"
! grep -E '^[EW]: ' "$temp/appstream" || echec "appstreamcli reports the errors or warnings above"
grep -qF "<release version=\"$version\"" "$metainfo" || echec "the metainfo has no release $version"
for entree in "$racine"/usr/share/applications/*.desktop; do
    grep -qF "<launchable type=\"desktop-id\">$(basename "$entree")</launchable>" "$metainfo" ||
        echec "the metainfo does not launch $(basename "$entree")"
    desktop-file-validate "$entree" || echec "desktop-file-validate rejects $(basename "$entree")"
done
# The native package's changelog, for this version.
journal=$(zcat "$racine/usr/share/doc/tarvelin/changelog.gz" | dpkg-parsechangelog -l- -S Version) ||
    echec "changelog.gz does not parse"
[ "$journal" = "$version" ] || echec "changelog.gz is for version $journal, not $version"

if [ "$(id -u)" -ne 0 ]; then
    # Unpacked into a throw-away root, the game runs; that root's /usr/share/fonts is the
    # system's, as it is where fonts-open-sans is installed.
    echo "not root: played from the unpacked package, not installed"
    ln -s /usr/share/fonts "$racine/usr/share/fonts"
    jouer "$racine/usr/games/tarvelin" "$joueur" "$racine/usr/lib/games/tarvelin/tarvelin"
    exit 0
fi

# Installed for real: the desktop entry's command found in /usr/games, as Debian's PATH has it.
! dpkg-query -W tarvelin >/dev/null 2>&1 || echec "tarvelin is already installed; remove it first"
# What the package may leave: anything in the game's own folders, anything named after it in
# the shared ones (which other packages may change meanwhile). Folders that do not exist are
# listed as nothing.
instantane() {
    {
        find /usr/games /usr/lib/games /usr/share/games /usr/share/doc/tarvelin || true
        find /usr/share/metainfo /usr/share/applications /usr/share/icons /usr/share/man \
            -iname '*tarvelin*' || true
    } 2>/dev/null | sort
}
instantane >"$temp/avant"
# Each path of the package that is already there (/usr, /usr/share...) and may stay.
awk '{ print substr($6, 2) }' "$temp/contenu" | sed 's|/$||' >"$temp/chemins"
while read -r chemin; do
    if [ -e "$chemin" ] || [ -L "$chemin" ]; then echo "$chemin"; fi
done <"$temp/chemins" >"$temp/deja"
apt_get() {
    DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=300 -y -q "$@" \
        >>"$temp/apt.log" 2>&1 || echec "apt-get $* failed: $(tail -n 20 "$temp/apt.log")"
}
# A failing check still removes what it installed.
installe=
retirer() {
    [ -z "$installe" ] || apt_get purge tarvelin
    nettoyer
}
trap retirer EXIT
installe=1
apt_get install --no-install-recommends "$deb"
commande=$(commande_entree /usr/share/applications/tarvelin.desktop)
[ "$(PATH=/usr/local/games:/usr/games:/usr/bin:/bin command -v "$commande")" = /usr/games/tarvelin ] ||
    echec "\"$commande\" is not /usr/games/tarvelin on Debian's PATH"
PATH=/usr/games:$PATH jouer "$commande" "$joueur" /usr/lib/games/tarvelin/tarvelin

# Purged, it leaves nothing: none of its files, and the folders as they were.
apt_get purge tarvelin
installe=
! dpkg-query -W tarvelin >/dev/null 2>&1 || echec "dpkg still knows tarvelin after the purge"
while read -r chemin; do
    if [ -e "$chemin" ] || [ -L "$chemin" ]; then
        grep -qxF "$chemin" "$temp/deja" || echec "$chemin is left after the purge"
    fi
done <"$temp/chemins"
instantane | diff -u "$temp/avant" - || echec "the purge leaves the folders changed (+ left behind)"
echo "installed, played from /usr/games/tarvelin, purged without a trace"
