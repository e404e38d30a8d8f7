#!/usr/bin/env bash
# The Windows libraries the game links, built from Debian's own source packages with Debian's
# MinGW-w64: SFML (no audio), FreeType and libpng, static, in a cache folder outside the tree,
# with Google Test for the unit tests.
#
#   tools/windows/toolchain.sh            builds them unless the cache is complete; prints the folder
#   tools/windows/toolchain.sh --defaire  removes the deb-src lines this script added
#
# What it changes on the machine: the Debian packages it needs (see paquets_windows), the file
# /etc/apt/sources.list.d/tarvelin-sources.sources (or .list: deb-src lines for the Debian mirror
# the machine uses, needed by "apt-get source") and the cache folder (TARVELIN_WINDOWS_CACHE,
# /var/cache/tarvelin-windows by default). Its chatter goes to standard error; its build logs to
# the cache folder.
#
# Several runs may start at once (two zips, a zip and the test command, two CI jobs): one builds
# (tools/windows/libraries.sh, in a folder of its own, under publish.sh's lock) and the others
# wait for it, then use the cache it put in place whole.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../setup.sh"

if [ "${1:-}" = --defaire ]; then
    for f in /etc/apt/sources.list.d/tarvelin-sources.sources \
        /etc/apt/sources.list.d/tarvelin-sources.list; do
        if [ -f "$f" ]; then
            rm -f "$f"
            echo "removed $f" >&2
        fi
    done
    apt-get update -qq
    exit 0
fi
if [ $# -gt 0 ]; then
    echo "Utilisation : $0 [--defaire]" >&2
    exit 2
fi

# Its standard output is the folder alone.
installer_paquets "${paquets_windows[@]}" >&2

cache=$(dossier_windows)
if [ -f "$cache/complet" ]; then
    echo "$cache"
    exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
    echo "The Windows libraries are not built yet: run $0 as root once." >&2
    exit 1
fi
"$racine/tools/windows/publish.sh" "$cache" "$racine/tools/windows/libraries.sh"
echo "$cache"
