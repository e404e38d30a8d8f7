# Shared by the benchmark scripts that drive the real game: its folder of real pictures and font,
# and waits on the screen. Sourced, not run; needs tools/setup.sh sourced first.

# dossier_du_jeu <folder>: the game's real pictures, icon and font in <folder>, its working one.
dossier_du_jeu() {
    mkdir -p "$1/asset/font" "$1/asset/data"
    cp -r "$racine/asset/img" "$1/asset/"
    cp "$racine/icone.png" "$1/"
    cp /usr/share/fonts/truetype/open-sans/OpenSans-CondLight.ttf "$1/asset/font/police.ttf"
}

# preparer_jeu: a throw-away game folder in $dossier, removed at exit with the game ($jeu) and
# the X server ($xvfb) the script started; a display of its own when $DISPLAY is unset.
preparer_jeu() {
    dossier=$(mktemp -d)
    xvfb=
    jeu=
    trap 'if [ -n "$jeu" ]; then kill "$jeu" 2>/dev/null; fi
          if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null; fi; rm -rf "$dossier"' EXIT
    if [ -z "${DISPLAY:-}" ]; then
        demarrer_xvfb
    fi
    dossier_du_jeu "$dossier"
}

# bibliotheque_dense <folder>: 500 copies of a board with a piece on every cell but the starts
# (crate, mine, key, diamond in turn), so that whichever board the match draws, it loads 138
# pictures and its first frame is the same.
bibliotheque_dense() {
    local pieces=3459 dense=1 k
    for k in $(seq 1 138); do
        dense+=${pieces:k%4:1}
    done
    dense+=2
    for _ in $(seq 500); do
        echo "$dense"
    done >"$1/asset/data/map.tvl"
}

# The colour of one screen pixel, as #RRGGBB.
pixel() {
    import -window root -crop "1x1+$1+$2" -depth 8 txt:- 2>/dev/null | tail -n1 |
        grep -o '#[0-9A-F]\{6\}'
}

# attendre <seconds> <description> <command...>: polls the command while the game ($jeu) runs.
attendre() {
    local secondes=$1 quoi=$2
    shift 2
    local fin=$((SECONDS + secondes))
    until "$@"; do
        kill -0 "$jeu" 2>/dev/null || { echo "the game ended while waiting for $quoi" >&2; exit 1; }
        ((SECONDS < fin)) || { echo "no $quoi within $secondes s" >&2; exit 1; }
        sleep 0.1
    done
}
