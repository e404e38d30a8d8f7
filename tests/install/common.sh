# What the installation tests share: failing with a reason, bounded waits, and a real run of an
# installed game through its launcher. Sourced, not run.

police_systeme=/usr/share/fonts/truetype/open-sans/OpenSans-CondLight.ttf
id_appstream=example.c_seed_3bdcbd26.tarvelin

# Everything a test makes goes under one folder, removed at exit with the game if still running.
temp=$(mktemp -d)
jeu=
nettoyer() {
    [ -z "$jeu" ] || kill "$jeu" 2>/dev/null
    rm -rf "$temp"
}
trap nettoyer EXIT
# The launchers set up the player's own folder there: never in the real home of whoever runs
# the tests.
export XDG_DATA_HOME=$temp/xdg
joueur=$XDG_DATA_HOME/tarvelin

source "$(dirname "${BASH_SOURCE[0]}")/../commun/wait.sh"

# commande_entree <desktop entry> [<action>]: the command of the entry, or of one of its actions.
commande_entree() {
    local groupe="Desktop Entry"
    [ -z "${2:-}" ] || groupe="Desktop Action $2"
    sed -n "/^\[$groupe\]\$/,/^\[/ s/^Exec=//p" "$1"
}

# fichiers_attendus <source tree> <programs' folder>: every file and link an installation holds,
# relative to its prefix, sorted: the pictures and the icon sizes are those of the tree; the
# launcher is in bin/, or in games/ in the Debian package.
fichiers_attendus() {
    local source=$1 programmes=$2 image icone n
    {
        echo "$programmes/tarvelin"
        echo "$programmes/tarvelin-editeur"
        echo lib/games/tarvelin/tarvelin
        echo lib/games/tarvelin/tarvelin-editeur
        echo share/games/tarvelin/icone.png
        echo share/games/tarvelin/asset/data/map.tvl
        echo share/games/tarvelin/asset/font/police.ttf
        for image in "$source"/asset/img/*.png; do
            echo "share/games/tarvelin/asset/img/$(basename "$image")"
        done
        echo share/applications/tarvelin.desktop
        echo share/applications/tarvelin-editeur.desktop
        for icone in "$source"/asset/icons/tarvelin-*.png; do
            n=$(basename "$icone" .png)
            n=${n#tarvelin-}
            echo "share/icons/hicolor/${n}x$n/apps/tarvelin.png"
        done
        echo share/man/man6/tarvelin.6.gz
        echo share/man/man6/tarvelin-editeur.6.gz
        echo "share/metainfo/$id_appstream.metainfo.xml"
        echo share/doc/tarvelin/copyright
        echo share/doc/tarvelin/changelog.gz
    } | sort
}

# Sets `fenetre` to the game's window once it is full-screen: the game first opens a 950x600
# window and replaces it at once, and keys sent to that first one are lost. Leaves `fenetre`
# empty when the game has ended: there is nothing more to wait for.
fenetre_pleine() {
    local id
    fenetre=
    jeu_fini && return 0
    for id in $(xdotool search --onlyvisible --name '^Tarvelin$' 2>/dev/null); do
        # The first window may be gone by now: X then reports an error about it.
        if [ "$(xdotool getwindowgeometry "$id" 2>/dev/null | sed -n 's/.*Geometry: //p')" = "$ecran" ]; then
            fenetre=$id
            return 0
        fi
    done
    return 1
}

# The game's process: the launcher's child while it runs a game, the launcher itself once it
# became the editor.
processus() {
    local enfant
    enfant=$(cat "/proc/$jeu/task/$jeu/children" 2>/dev/null | awk '{ print $1 }')
    echo "${enfant:-$jeu}"
}

# FreeType maps the font file while the font lives; the kernel names the file reached through
# any link.
police_chargee() {
    grep -qF " $(readlink -f "$police_systeme")" "/proc/$(processus)/maps"
}
police_liberee() {
    ! police_chargee
}

# Bash reaps its children as they end; a zombie not yet reaped counts as ended too.
jeu_fini() {
    ! kill -0 "$jeu" 2>/dev/null || [ "$(cut -d' ' -f3 "/proc/$jeu/stat" 2>/dev/null)" = Z ]
}

# jouer <launcher> <folder> <game executable>: starts the launcher from an empty folder on
# $DISPLAY and plays through what reads files: the menu (icon, menu pictures), then a local match
# (board, pieces, pawns, and the font through its link), back to the menu and out. Checks the
# launcher runs the game in a folder of this game's own under <folder> (the player's), or in
# <folder> itself when it can make none, that the system font was mapped, that no file was
# reported missing, that the game's folder is gone and that the launcher left with status 0.
jouer() {
    local lanceur=$1 donnees=$2 executable=$3 ecran
    [ -n "${DISPLAY:-}" ] || echec "DISPLAY must name a running X server"
    local ailleurs=$temp/ailleurs sortie=$temp/jeu.out erreurs=$temp/jeu.err
    mkdir -p "$ailleurs"
    (cd "$ailleurs" && exec "$lanceur") >"$sortie" 2>"$erreurs" &
    jeu=$!

    ecran=$(xdotool getdisplaygeometry | tr ' ' x)
    attendre 60 fenetre_pleine || echec "no full-screen \"Tarvelin\" window within 60 s
$(cat "$sortie" "$erreurs")"
    [ -n "$fenetre" ] || echec "the game ended before its window appeared
$(cat "$sortie" "$erreurs")"
    # The launcher runs the game in its own folder, whatever folder it left.
    local partie
    partie=$(readlink "/proc/$(processus)/cwd")
    [[ "$partie" == "$(readlink -f "$donnees")" || "$partie" == "$(readlink -f "$donnees")"/parties/partie-* ]] ||
        echec "the game runs in $partie, not in a folder of its own in $donnees"
    [ "$(readlink "/proc/$(processus)/exe")" = "$(readlink -f "$executable")" ] ||
        echec "the launcher runs $(readlink "/proc/$(processus)/exe"), not $executable"

    xdotool windowfocus "$fenetre"
    # Second menu entry: the local match, whose score panel loads the font.
    xdotool key Down Return
    attendre 60 police_chargee || echec "the match never mapped $police_systeme
$(cat "$sortie" "$erreurs")"
    # Escape ends the match; the match drains every pending key, so the Escape that leaves the
    # menu waits until the match is over, which its score panel's font going away tells.
    xdotool key Escape
    attendre 60 police_liberee || echec "the match did not end on Escape
$(cat "$sortie" "$erreurs")"
    xdotool key Escape
    attendre 60 jeu_fini || echec "the game is still running 60 s after Escape in the menu
$(cat "$sortie" "$erreurs")"
    local statut=0
    wait "$jeu" || statut=$?
    jeu=
    [ "$statut" -eq 0 ] || echec "the game exited with status $statut
$(cat "$sortie" "$erreurs")"
    if grep -E "Erreur|Aucun plateau" "$sortie" || grep "Failed to" "$erreurs"; then
        echec "the game could not read some of its files (above)"
    fi
    [ "$partie" = "$(readlink -f "$donnees")" ] || [ ! -e "$partie" ] ||
        echec "the game's folder $partie is still there after the game"
    echo "launched from $ailleurs: window, match with the system font, clean exit"
}
