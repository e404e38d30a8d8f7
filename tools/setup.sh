# Shared set-up of the play and test commands: Debian packages, the font, the build.
# Sourced, not run: it defines functions and the project's root.

racine=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

paquets_jeu=(g++ cmake make pkg-config libsfml-dev libpng-dev libfreetype-dev libx11-dev
    fonts-open-sans)
paquets_tests=(xvfb libgl1-mesa-dri googletest libgtest-dev libx11-dev libxtst-dev clang-14
    libclang-rt-14-dev llvm-14 clang-format-14 libbenchmark-dev zlib1g-dev xdotool
    desktop-file-utils dpkg-dev file groff-base lintian appstream)
# The architecture page's picture (tools/architecture.sh): drawn from CMake's graph of targets.
paquets_doc=(graphviz)
# The Windows build: the cross compiler, Windows zlib, Wine to run the result, and what
# "apt-get source" needs to unpack Debian's source packages; Google Test's sources; the font and
# its licence, which the zip carries.
paquets_windows=(g++-mingw-w64-x86-64-posix libz-mingw-w64-dev wine64 dpkg-dev xz-utils cmake make
    googletest fonts-open-sans)
# The picture generator, tools/art ("cmake --build <dir> --target art"); the test command needs
# it too, to check the committed pictures against it.
paquets_art=(libcairo2-dev fonts-dejavu-core)
amont_sfml=2.5.1
amont_freetype=2.12.1
amont_png=1.6.39

# Installs the Debian packages that are missing, or says which ones when it cannot: the lines to
# type as root (a minimal Debian has no sudo) and through sudo. The test command asks for its own
# packages and the game's in one list.
installer_paquets() {
    local manquants=() p
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" ||
            manquants+=("$p")
    done
    [ ${#manquants[@]} -eq 0 ] && return 0
    if [ "$(id -u)" -ne 0 ]; then
        local ligne="apt-get install -y --no-install-recommends ${manquants[*]}"
        {
            echo "Il manque à Tarvelin ces paquets Debian : ${manquants[*]}"
            echo "Installez-les en root (su -, puis) :"
            echo "    apt-get update && $ligne"
            echo "ou, depuis un compte qui a droit à sudo :"
            echo "    sudo apt-get update && sudo $ligne"
            echo "Lancée en root, cette commande les installe elle-même."
        } >&2
        exit 1
    fi
    # apt's and dpkg's chatter goes to a log, shown only when the installation fails: a
    # successful run says nothing of it beyond one line.
    echo "Installation des paquets Debian : ${manquants[*]}"
    local journal
    journal=$(mktemp)
    if ! { apt-get update -qq &&
        DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
            "${manquants[@]}"; } >"$journal" 2>&1; then
        cat "$journal" >&2
        rm -f "$journal"
        echo "L'installation des paquets Debian a échoué : ${manquants[*]}" >&2
        exit 1
    fi
    rm -f "$journal"
}

# The game's font is Open Sans Condensed Light from the system's font package, not a copy in
# the tree: "Temps restant:" in bold at size 20 only fits the panel's 150-pixel strip in a face
# this narrow, and SFML's own emboldening gives the light face a regular weight.
poser_police() {
    local source=/usr/share/fonts/truetype/open-sans/OpenSans-CondLight.ttf
    mkdir -p "$racine/asset/font"
    cmp -s "$source" "$racine/asset/font/police.ttf" || cp "$source" "$racine/asset/font/police.ttf"
}

# construire <build folder> <target or all> <cmake options...>: configures, then builds what
# changed. CMake runs whenever the folder has no build system yet (a first run, or one whose
# configure failed) or options are given, so a changed option always reaches it; an unchanged
# configure costs a second or two.
construire() {
    local dossier=$1 cible=$2
    shift 2
    if [ ! -f "$dossier/CMakeCache.txt" ] || [ ! -f "$dossier/Makefile" ] || [ $# -gt 0 ]; then
        cmake -S "$racine" -B "$dossier" "$@" >/dev/null || return 1
    fi
    cmake --build "$dossier" -j "$(nproc)" --target "$cible"
}

# The cache folder of the Windows libraries built by tools/windows/toolchain.sh, one per set of
# upstream versions and compiler.
dossier_windows() {
    local gcc
    gcc=$(x86_64-w64-mingw32-g++-posix -dumpversion)
    echo "${TARVELIN_WINDOWS_CACHE:-/var/cache/tarvelin-windows}/sfml-${amont_sfml}_freetype-${amont_freetype}_libpng-${amont_png}_mingw-gcc-$gcc"
}

# Starts a virtual X display at 1920 x 1080 on a number the server picks, so runs never collide,
# exports DISPLAY and leaves the server's pid in $xvfb. With -noreset: an X server resets when
# its last client leaves, and a game starting at that moment is refused its connection.
demarrer_xvfb() {
    local numero
    numero=$(mktemp)
    Xvfb -displayfd 3 -noreset -screen 0 1920x1080x24 -nolisten tcp 3>"$numero" 2>/dev/null &
    xvfb=$!
    for _ in $(seq 100); do
        [ -s "$numero" ] && break
        sleep 0.1
    done
    if [ ! -s "$numero" ]; then
        rm -f "$numero"
        echo "Xvfb did not start" >&2
        return 1
    fi
    export DISPLAY=":$(head -n1 "$numero")"
    rm -f "$numero"
}

# The folder of the Windows libraries, built by tools/windows/toolchain.sh the first time: its
# progress and apt's go to a log, shown only when it fails.
bibliotheques_windows() {
    local journal dossier
    journal=$(mktemp)
    if ! dossier=$("$racine/tools/windows/toolchain.sh" 2>"$journal"); then
        cat "$journal" >&2
        rm -f "$journal"
        return 1
    fi
    rm -f "$journal"
    echo "$dossier"
}
