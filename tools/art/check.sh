#!/usr/bin/env bash
# check.sh ART ROOT: draws every picture again with the art tool in a throw-away folder and fails
# unless each is, byte for byte, the committed file of the tree at ROOT, and unless every picture
# of ROOT/asset/img/ is one the tool draws (none left over from an older drawing).
set -euo pipefail
art=$1 racine=$2
dessin=$(mktemp -d)
trap 'rm -rf "$dessin"' EXIT
"$art" "$dessin"
echec=0 nombre=0
while IFS= read -r fichier; do
    nombre=$((nombre + 1))
    if ! cmp -s "$dessin/$fichier" "$racine/$fichier"; then
        echo "$fichier: not what tools/art draws today (cmake --build <dir> --target art)" >&2
        echec=1
    fi
done < <(cd "$dessin" && find . -type f -name '*.png' | sed 's|^\./||' | sort)
for image in "$racine"/asset/img/*; do
    if [ ! -f "$dessin/asset/img/$(basename "$image")" ]; then
        echo "asset/img/$(basename "$image"): not drawn by tools/art" >&2
        echec=1
    fi
done
if [ "$nombre" -eq 0 ]; then
    echo "tools/art drew no picture" >&2
    exit 1
fi
echo "$nombre pictures compared"
exit $echec
