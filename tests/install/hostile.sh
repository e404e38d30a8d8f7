#!/usr/bin/env bash
# hostile.sh <cmake> <build folder>: every program of the game (the game, the editor, both
# launchers, the checker, the generator, the preview) on a table of hostile arguments, folders
# and environments: empty names, a working folder deleted or that may not be read, a link loop,
# a name over 255 bytes, a folder that may not be entered, a full standard output. Each must end
# by itself with status 0, 1 or 2, in a few lines, all in French, never on a signal. The cases
# of permission run as an unprivileged user, since root may enter any folder.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
cmake=$1 build=$2

# Everything the unprivileged user runs and reads must be reachable by it.
chmod 755 "$temp"
installer "$cmake" "$build" "$temp/prefixe"
le_jeu=$temp/prefixe/lib/games/tarvelin/tarvelin
editeur=$temp/prefixe/lib/games/tarvelin/tarvelin-editeur
lance_jeu=$temp/prefixe/bin/tarvelin
lance_editeur=$temp/prefixe/bin/tarvelin-editeur
# The tools are not installed: copied from the build, where the unprivileged user may not reach.
mkdir "$temp/outils"
for outil in verifier/tarvelin_verifier generateur/tarvelin_generateur apercu/tarvelin_apercu; do
    cp "$build/tools/$outil" "$temp/outils/"
done
verifier=$temp/outils/tarvelin_verifier
generateur=$temp/outils/tarvelin_generateur
apercu=$temp/outils/tarvelin_apercu
livres=$temp/prefixe/share/games/tarvelin/asset/data/map.tvl
# The generator's cheapest run.
petit=(--nombre 1 --graine 1)

if [ "$(id -u)" -eq 0 ]; then
    setpriv --reuid=nobody --regid=nogroup --clear-groups true ||
        echec "root cannot run a program as nobody with setpriv"
    sans_droits=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
else
    sans_droits=()
fi

# The hostile places. Made as root when root runs the tests: nobody may not enter `interdit`.
mkdir -p "$temp/ici" "$temp/xdg" "$temp/interdit"
cp "$livres" "$temp/ici/livres.tvl"
cp "$livres" "$temp/interdit/livres.tvl"
chmod 1777 "$temp/xdg" "$temp/ici"
chmod 000 "$temp/interdit"
interdit=$temp/interdit/livres.tvl
boucle=$temp/boucle.tvl
ln -s "$boucle" "$boucle"
long=$temp/$(printf 'n%.0s' $(seq 300)).tvl
# Players' folders for the launchers: its boards a link loop; the folder itself a link loop.
mkdir -p "$temp/xdg-boucle/tarvelin" "$temp/xdg-boucle-dossier"
ln -s plateaux.tvl "$temp/xdg-boucle/tarvelin/plateaux.tvl"
ln -s tarvelin "$temp/xdg-boucle-dossier/tarvelin"
chmod -R a+rwX "$temp/xdg-boucle" "$temp/xdg-boucle-dossier"
export XDG_DATA_HOME=$temp/xdg

# Every message the C library has for an errno, in English: none may reach a player.
anglais=$temp/anglais
perl -le 'for (1..133) { $! = $_; print "$!" }' | grep -v '^Unknown error' >"$anglais"
printf '%s\n' 'terminate called' 'what():' 'filesystem error' 'Failed to' 'Aborted' >>"$anglais"

fautes=0
faute() {
    echo "FAIL: $*" >&2
    fautes=$((fautes + 1))
}

# cas <what> <stdout: normale|pleine> <folder: ici|supprime|illisible> <as: root|nobody> --
#     <program> <arguments...>
# Runs the program without a display (the game and the editor say so once their files are read)
# from that folder, and checks how it ended and what it said; its status is left in `dernier`.
cas() {
    local quoi=$1 sortie=$2 dossier=$3 qui=$4
    shift 5
    local vers=$temp/sortie
    [ "$sortie" = normale ] || vers=/dev/full
    local avant=()
    [ "$qui" = root ] || avant=("${sans_droits[@]}")
    local statut=0 depart=$temp/ici
    case $dossier in
    supprime) depart=$temp/parti && mkdir "$depart" ;;
    illisible) depart=$temp/ferme && mkdir -m 000 "$depart" ;;
    esac
    (
        cd "$depart"
        [ "$dossier" != supprime ] || rmdir "$depart"
        exec "${avant[@]}" env -u DISPLAY timeout 30 "$@"
    ) >"$vers" 2>"$temp/erreurs" || statut=$?
    [ "$dossier" != illisible ] || rmdir "$depart"
    # The usage that follows a refusal is the program's own text, not a message.
    local lignes
    lignes=$(sed '/^Utilisation/,$d' "$temp/erreurs")
    if [ "$statut" -eq 124 ]; then
        faute "$quoi: still running after 30 s"
    elif [ "$statut" -gt 2 ]; then
        faute "$quoi: status $statut: $lignes"
    elif [ "$(grep -c '' <<<"$lignes")" -gt 3 ]; then
        faute "$quoi: more than 3 lines: $lignes"
    elif grep -qiFf "$anglais" "$temp/erreurs"; then
        faute "$quoi: English on standard error: $lignes"
    fi
    # What each case said, for whoever reads the log.
    echo "$quoi: $statut: $(head -n 1 <<<"$lignes")"
    rm -f "$temp/sortie"
    dernier=$statut
}

for fichier in "" "$boucle" "$long" "$interdit"; do
    nom=${fichier:+${fichier##*/}}
    nom=${nom:0:20}
    cas "editor on '$nom'" normale ici nobody -- "$editeur" "$fichier"
    cas "editor on -- '$nom'" normale ici nobody -- "$editeur" -- "$fichier"
    cas "editor --livres '$nom'" normale ici nobody -- "$editeur" --livres "$fichier" x.tvl
    cas "launcher tarvelin-editeur on '$nom'" normale ici nobody -- "$lance_editeur" "$fichier"
    cas "launcher tarvelin-editeur -- '$nom'" normale ici nobody -- "$lance_editeur" -- "$fichier"
    cas "launcher tarvelin-editeur --livres '$nom'" normale ici nobody -- "$lance_editeur" --livres "$fichier" x.tvl
    cas "checker on '$nom'" normale ici nobody -- "$verifier" "$fichier"
    cas "generator into '$nom'" normale ici nobody -- "$generateur" "${petit[@]}" "$fichier"
    cas "preview of '$nom'" normale ici nobody -- "$apercu" "$fichier" sortie.png
    cas "preview into '$nom'" normale ici nobody -- "$apercu" livres.tvl "$fichier"
done

for qui in root nobody; do
    for dossier in supprime illisible; do
        [ "$qui" = nobody ] || [ "$dossier" = supprime ] || continue
        cas "game from a $dossier folder as $qui" normale "$dossier" "$qui" -- "$le_jeu"
        cas "editor from a $dossier folder as $qui" normale "$dossier" "$qui" -- "$editeur"
        cas "editor on x.tvl from a $dossier folder as $qui" normale "$dossier" "$qui" -- "$editeur" x.tvl
        cas "launcher tarvelin from a $dossier folder as $qui" normale "$dossier" "$qui" -- "$lance_jeu"
        cas "launcher tarvelin-editeur from a $dossier folder as $qui" normale "$dossier" "$qui" -- "$lance_editeur"
        cas "launcher tarvelin-editeur on x.tvl from a $dossier folder as $qui" normale "$dossier" "$qui" -- "$lance_editeur" x.tvl
        cas "checker on x.tvl from a $dossier folder as $qui" normale "$dossier" "$qui" -- "$verifier" x.tvl
        cas "generator into x.tvl from a $dossier folder as $qui" normale "$dossier" "$qui" -- "$generateur" "${petit[@]}" x.tvl
        cas "preview from a $dossier folder as $qui" normale "$dossier" "$qui" -- "$apercu" x.tvl y.png
    done
done

# dit <cause>: the last case said that cause, the true one.
dit() {
    grep -qF "$1" "$temp/erreurs" || faute "the last case did not say \"$1\": $(cat "$temp/erreurs")"
}

# refuse <what> <cause> -- <program> <arguments...>: refused, as nobody, with that cause.
refuse() {
    local quoi=$1 cause=$2
    shift 2
    cas "$quoi" normale ici nobody "$@"
    [ "$dernier" -ne 0 ] || faute "$quoi: exited 0"
    dit "$cause"
}

# Names where no library can ever be saved, refused at once with the same cause by every program
# given one: the editor used to open a name under a regular file as a new board, and fail only
# when saving it; the generator wrote an empty name's boards on its standard output, and the
# checker read the default library in its place.
sous=$temp/ici/livres.tvl/x.tvl
pas_dossier="un élément du chemin n'est pas un dossier"
refuse "editor on a name under a file" "$pas_dossier" -- "$editeur" "$sous"
refuse "launcher tarvelin-editeur on a name under a file" "$pas_dossier" -- "$lance_editeur" "$sous"
refuse "checker on a name under a file" "$pas_dossier" -- "$verifier" "$sous"
refuse "generator into a name under a file" "$pas_dossier" -- "$generateur" "${petit[@]}" "$sous"
vide="un nom de fichier vide ne désigne aucun fichier"
refuse "editor on ''" "$vide" -- "$editeur" ""
refuse "checker on ''" "$vide" -- "$verifier" ""
refuse "generator into ''" "$vide" -- "$generateur" "${petit[@]}" ""
refuse "preview of ''" "$vide" -- "$apercu" "" sortie.png

# The player's folder where it cannot be, for both launchers: each says why.
for lanceur in "$lance_jeu" "$lance_editeur"; do
    n=${lanceur##*/}
    for xdg in "$temp/interdit:permission refusée" "$long:nom trop long" \
        "$temp/xdg-boucle:boucle de liens symboliques" "$temp/xdg-boucle-dossier:est un lien" \
        ":ni HOME ni XDG_DATA_HOME"; do
        cas "$n with XDG_DATA_HOME=${xdg:0:40}" normale ici nobody -- \
            env XDG_DATA_HOME="${xdg%%:*}" HOME="${xdg%%:*}" "$lanceur"
        dit "${xdg#*:}"
    done
    cas "$n with TMPDIR empty" normale ici nobody -- env TMPDIR= "$lanceur"
    cas "$n with TMPDIR relative" normale ici nobody -- env TMPDIR=relatif "$lanceur"
done

# A read-only file system and a full one, where the tests may mount them.
mkdir "$temp/ro" "$temp/plein"
if mount -t tmpfs -o ro,size=64k tmpfs "$temp/ro" 2>/dev/null &&
    mount -t tmpfs -o size=64k,mode=1777 tmpfs "$temp/plein" 2>/dev/null; then
    trap 'umount "$temp/ro" "$temp/plein" 2>/dev/null; nettoyer' EXIT
    head -c 1M /dev/zero >"$temp/plein/bourre" 2>/dev/null || true
    for lanceur in "$lance_jeu" "$lance_editeur"; do
        cas "${lanceur##*/} on a read-only file system" normale ici root -- \
            env XDG_DATA_HOME="$temp/ro" "$lanceur"
        dit "système de fichiers en lecture seule"
    done
    # The editor's launcher writes nothing there once the folder is made: only the game's does.
    cas "tarvelin on a full file system" normale ici root -- env XDG_DATA_HOME="$temp/plein" "$lance_jeu"
    dit "plus de place sur le disque"
    cas "generator into a read-only file system" normale ici root -- "$generateur" "${petit[@]}" "$temp/ro/x.tvl"
    dit "système de fichiers en lecture seule"
    cas "generator into a full file system" normale ici root -- "$generateur" "${petit[@]}" "$temp/plein/x.tvl"
    dit "plus de place sur le disque"
else
    echo "read-only and full file systems: not run (mounting needs root)"
fi

# A full standard output: --help and --version are a failure there, in every program that has
# them; the game has no options and writes nothing there.
for programme in "$lance_jeu" "$lance_editeur" "$editeur" "$verifier" "$generateur" "$apercu"; do
    for option in --help --version; do
        cas "${programme##*/} $option on a full output" pleine ici root -- "$programme" "$option"
        [ "$dernier" -ne 0 ] || faute "${programme##*/} $option on a full output exited 0"
    done
done
cas "game on a full output" pleine ici root -- "$le_jeu"
cas "generator on a full output" pleine ici root -- "$generateur" "${petit[@]}"

# Removable again when the tests do not run as root.
chmod 755 "$temp/interdit"
[ "$fautes" -eq 0 ] || echec "$fautes hostile cases ended badly (above)"
echo "every program on every hostile case: status 0, 1 or 2, a few French lines, no signal"
