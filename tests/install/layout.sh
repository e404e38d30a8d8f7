#!/usr/bin/env bash
# layout.sh <cmake> <build folder> <source tree>: installs into a throw-away prefix and
# checks what lands there, file by file, against the tree.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
cmake=$1 build=$2 source=$3

# A prefix that already has a folder the game also installs into, with a file of another program.
prefixe=$temp/prefixe
mkdir -p "$prefixe/share/applications"
touch "$prefixe/share/applications/autre.desktop"
# The install and a copy of its record, at one go: the uninstall below reads this install's.
mkdir "$temp/releve"
flock "$build/.installation" sh -c '"$1" --install "$2" --prefix "$3" >"$3.log" 2>&1 &&
    cp "$2/install_manifest.txt" "$2/install_dossiers.txt" "$4"' sh "$cmake" "$build" "$prefixe" \
    "$temp/releve" || echec "cmake --install failed: $(cat "$prefixe.log")"
donnees=$prefixe/share/games/tarvelin

# Exactly these files and links, nothing more.
fichiers_attendus "$source" bin >"$temp/attendu"
(cd "$prefixe" && find . ! -type d ! -name autre.desktop | sed 's|^\./||' | sort) >"$temp/installe"
diff -u "$temp/attendu" "$temp/installe" || echec "installed files differ from the expected ones (- missing, + extra)"

# The data are the tree's own files.
for f in icone.png asset/data/map.tvl $(cd "$source" && echo asset/img/*.png); do
    cmp -s "$source/$f" "$donnees/$f" || echec "$donnees/$f differs from $source/$f"
done
cmp -s "$source/dist/copyright" "$prefixe/share/doc/tarvelin/copyright" ||
    echec "share/doc/tarvelin/copyright is not dist/copyright"

# The font is the font package's file, through an absolute link outside /usr.
[ -L "$donnees/asset/font/police.ttf" ] || echec "police.ttf is not a link"
[ "$(readlink "$donnees/asset/font/police.ttf")" = "$police_systeme" ] ||
    echec "police.ttf points at $(readlink "$donnees/asset/font/police.ttf"), not $police_systeme"
[ -f "$police_systeme" ] || echec "$police_systeme is missing: is fonts-open-sans installed?"

for programme in tarvelin tarvelin-editeur; do
    [ -x "$prefixe/bin/$programme" ] || echec "bin/$programme is not executable"
    [ -x "$prefixe/lib/games/tarvelin/$programme" ] || echec "$programme is not executable"
done

# Each icon in its hicolor folder is the picture drawn at that size.
taille_png() {
    od -An -tu1 -j16 -N8 "$1" | awk '{ print $1*16777216 + $2*65536 + $3*256 + $4 "x" $5*16777216 + $6*65536 + $7*256 + $8 }'
}
for icone in "$source"/asset/icons/tarvelin-*.png; do
    n=$(basename "$icone" .png)
    n=${n#tarvelin-}
    installee=$prefixe/share/icons/hicolor/${n}x$n/apps/tarvelin.png
    cmp -s "$source/asset/icons/tarvelin-$n.png" "$installee" || echec "$installee is not tarvelin-$n.png"
    [ "$(taille_png "$installee")" = "${n}x$n" ] ||
        echec "$installee is $(taille_png "$installee") pixels, in the ${n}x$n folder"
done

for programme in tarvelin tarvelin-editeur; do
    # The desktop entry is valid and names the launcher and the icon that were installed.
    entree=$prefixe/share/applications/$programme.desktop
    desktop-file-validate "$entree" || echec "desktop-file-validate rejects $entree"
    [ "$(commande_entree "$entree")" = "$programme" ] || echec "Exec is not the launcher $programme"
    [ "$(sed -n 's/^Icon=//p' "$entree")" = tarvelin ] || echec "Icon is not tarvelin"
    # The game's menu entry offers its launcher's two ways to play.
    if [ "$programme" = tarvelin ]; then
        for action in tous les-miens; do
            [ "$(commande_entree "$entree" "$action")" = "tarvelin --$action" ] ||
                echec "the $action action does not run tarvelin --$action"
        done
    fi

    # The man page: section 6, the version filled in, and roff that groff reads without a warning,
    # in UTF-8 as man reads it (preconv, -k).
    page=$prefixe/share/man/man6/$programme.6.gz
    roff=$(zcat "$page") || echec "$page is not gzip"
    grep -q "^\.TH ${programme^^} 6 .*Tarvelin [0-9]" <<<"$roff" ||
        echec "$page has no section 6 title with the version"
    ! grep -q @ <<<"$roff" || echec "$page holds an unfilled @variable@"
    avertissements=$(groff -k -man -ww -z <<<"$roff" 2>&1)
    [ -z "$avertissements" ] || echec "groff warns about $page: $avertissements"
done

# The uninstall leaves the prefix as it was: the other program's file and its folders, nothing else.
"$cmake" -DDOSSIER="$temp/releve" -P "$source/cmake/Desinstallation.cmake" >"$temp/desinstallation" 2>&1 ||
    echec "the uninstall failed: $(cat "$temp/desinstallation")"
reste=$(cd "$prefixe" && find . -mindepth 1 | sort | tr '\n' ' ')
[ "$reste" = "./share ./share/applications ./share/applications/autre.desktop " ] ||
    echec "the uninstall left $reste"

echo "layout of $prefixe checked"
