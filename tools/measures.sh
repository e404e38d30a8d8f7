#!/usr/bin/env bash
# Measures the figures of doc/measures.md on this machine and prints them as Markdown: what each
# package list of doc/build.md would install here, then, with --tout, the time of the play build,
# of the test command and of the Windows zip, and the size of the build folders and of the zip.
# Run it as root on a new Debian 12 (debootstrap --variant=minbase bookworm, then chroot) for a
# new machine's figures: on a machine that already has packages, the counts shrink.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

case "${1:-}" in
"" | --tout) ;;
*)
    echo "Utilisation : $0 [--tout]" >&2
    exit 2
    ;;
esac

# paquets LIST...: the packages apt would install for LIST, their download and their size once
# installed, on this machine as it is.
paquets() {
    local inst nombre telechargement installe=0 ligne
    inst=$(apt-get install --simulate --no-install-recommends "$@" 2>/dev/null |
        sed -n 's/^Inst \([^ ]*\) \(([^ ]*\|\[[^]]*\] ([^ ]*\).*/\1 \2/p' |
        sed 's/ \[[^]]*\]//; s/ (/=/')
    nombre=$(printf '%s\n' "$inst" | grep -c . || true)
    telechargement=$(apt-get install --print-uris -qq --no-install-recommends "$@" 2>/dev/null |
        awk '{ s += $3 } END { printf "%d", s }')
    while read -r ligne; do
        [ -n "$ligne" ] || continue
        installe=$((installe + $(apt-cache show --no-all-versions "$ligne" 2>/dev/null |
            sed -n 's/^Installed-Size: //p' | head -n1)))
    done <<<"$inst"
    printf '| %s | %d | %d Mo | %d Mo |\n' "$1" "$nombre" $(((telechargement + 500000) / 1000000)) \
        $(((installe * 1024 + 500000) / 1000000))
}

apt-get update -qq
echo "Mesuré le $(date -u +%F) sur $(. /etc/os-release && echo "$PRETTY_NAME"), $(nproc) cœurs."
echo
echo "| Liste | Paquets | Téléchargement | Installé |"
echo "|---|---|---|---|"
paquets git ca-certificates | sed 's/^| git /| `git ca-certificates` /'
paquets git ca-certificates "${paquets_jeu[@]}" | sed 's/^| git /| avec les paquets du jeu /'
paquets git ca-certificates "${paquets_jeu[@]}" "${paquets_tests[@]}" "${paquets_art[@]}" |
    sed 's/^| git /| avec aussi les paquets des tests /'
paquets "${paquets_windows[@]}" | sed 's/^| [^ ]* /| la partie Windows, à part /'

[ "${1:-}" = --tout ] || exit 0

# duree COMMAND...: runs it, its output to a log, and prints its time in seconds.
duree() {
    local debut journal
    journal=$(mktemp)
    debut=$(date +%s)
    if ! "$@" >"$journal" 2>&1; then
        cat "$journal" >&2
        rm -f "$journal"
        echo "échec : $*" >&2
        exit 1
    fi
    rm -f "$journal"
    echo $(($(date +%s) - debut))
}
echo
echo "| Étape | Secondes |"
echo "|---|---|"
installer_paquets "${paquets_jeu[@]}" >/dev/null
poser_police
rm -rf "$racine/build/jeu"
echo "| première construction du jeu (\`tools/play.sh\`, configuration comprise) | $(duree construire "$racine/build/jeu" tarvelin) |"
echo "| \`tools/test.sh\` | $(duree "$racine/tools/test.sh") |"
echo "| \`tools/test.sh\`, une deuxième fois | $(duree "$racine/tools/test.sh") |"
rm -rf "$racine/build/zip"
echo "| \`tools/windows/zip.sh\` | $(duree "$racine/tools/windows/zip.sh") |"
echo
echo "| Dossier | Taille |"
echo "|---|---|"
for d in "$racine"/build/*/ "$racine"/build/zip/tarvelin-*-windows-x64.zip; do
    echo "| \`${d#"$racine/"}\` | $(du -sh "$d" | cut -f1) |"
done
echo "| \`build/\` en tout | $(du -sh "$racine/build" | cut -f1) |"
