#!/usr/bin/env bash
# libraries.sh FOLDER: builds the Windows libraries the game links into the empty folder
# FOLDER, and writes FOLDER/complet last. tools/windows/toolchain.sh runs it under its lock, through
# publish.sh, which gives it a folder of its own and puts it in the cache's place once complete.
#
# SFML (no audio), FreeType and libpng, static, from Debian's own source packages with Debian's
# MinGW-w64, with Google Test for the unit tests, and the licences the zip carries. It adds the
# deb-src lines "apt-get source" needs (toolchain.sh --defaire removes them). Its chatter goes to
# standard error; its build log to FOLDER.journal.txt while it runs, then FOLDER/journal.txt.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../setup.sh"

cache=$1
# Debian's own list of mirrors: deb822 on recent systems, one line per source on older installs.
# The deb-src lines go to a file of their own, beside it, in the same format.
if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sources_apt=/etc/apt/sources.list.d/tarvelin-sources.sources
else
    sources_apt=/etc/apt/sources.list.d/tarvelin-sources.list
fi
if [ ! -f "$sources_apt" ]; then
    # The mirrors and suites this machine already uses for binary packages, for sources.
    {
        echo "# Added by Tarvelin's tools/windows/toolchain.sh; removed by \"toolchain.sh --defaire\"."
        if [ "${sources_apt##*.}" = sources ]; then
            awk 'BEGIN { RS = ""; ORS = "\n\n" }
                 /(^|\n)Types:[^\n]*deb([ \n]|$)/ { sub(/Types:[^\n]*/, "Types: deb-src"); print }' \
                /etc/apt/sources.list.d/debian.sources
        else
            sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' /etc/apt/sources.list
        fi
    } >"$sources_apt"
    if ! grep -qE '^(Types: )?deb-src' "$sources_apt"; then
        rm -f "$sources_apt"
        echo "no Debian mirror found in /etc/apt/sources.list(.d/debian.sources)" >&2
        exit 1
    fi
    echo "added $sources_apt" >&2
fi
apt-get update -qq >&2

mkdir -p "$cache/sources" "$cache/licences"
prefixe=$cache/prefix
journal=$cache.journal.txt
: >"$journal"
echo "building SFML, FreeType and libpng for Windows in $cache" >&2
echo "(log: $journal)" >&2
# The newest Debian revision of each upstream version the mirror serves.
telecharger() {
    local paquet=$1 amont=$2 v
    mkdir "$cache/sources/$paquet"
    for v in $(apt-cache showsrc "$paquet" | sed -n 's/^Version: //p' | grep -F "$amont" |
        sort -Vru); do
        # As root in a folder that is not the _apt user's, apt says it downloads unsandboxed.
        if (cd "$cache/sources/$paquet" && apt-get source -qq "$paquet=$v") >>"$journal" 2>&1; then
            echo "$paquet $v" >>"$cache/versions"
            find "$cache/sources/$paquet" -mindepth 1 -maxdepth 1 -type d
            return 0
        fi
        rm -rf "${cache:?}/sources/$paquet"/*
    done
    echo "no source of $paquet $amont could be downloaded, see $journal" >&2
    return 1
}
sfml=$(telecharger libsfml "$amont_sfml")
freetype=$(telecharger freetype "$amont_freetype")
png=$(telecharger libpng1.6 "$amont_png")
for d in "$sfml" "$freetype" "$png"; do
    [ -f "$d/CMakeLists.txt" ] || {
        echo "apt-get source failed, see $journal" >&2
        exit 1
    }
done

cmake_windows() {
    local source=$1 build=$2
    shift 2
    cmake -S "$source" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$racine/cmake/mingw-w64.cmake" \
        -DTARVELIN_WINDOWS_DEPS="$cache" -DCMAKE_INSTALL_PREFIX="$prefixe" \
        -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF "$@" >>"$journal" 2>&1
    cmake --build "$build" -j "$(nproc)" >>"$journal" 2>&1
    cmake --install "$build" >>"$journal" 2>&1
}
zlib=(-DZLIB_LIBRARY=/usr/x86_64-w64-mingw32/lib/libz.a
    -DZLIB_INCLUDE_DIR=/usr/x86_64-w64-mingw32/include)

echo "libpng..." >&2
cmake_windows "$png" "$cache/build/png" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
    -DPNG_EXECUTABLES=OFF "${zlib[@]}"
echo "FreeType..." >&2
# FreeType's gzip reader on MinGW's zlib: without it FreeType compiles a zlib of its own in, whose
# functions clash with libpng's zlib when the game links. Its other optional parts are off.
cmake_windows "$freetype" "$cache/build/freetype" -DFT_REQUIRE_ZLIB=ON "${zlib[@]}" \
    -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
echo "SFML..." >&2
cmake_windows "$sfml" "$cache/build/sfml" -DSFML_BUILD_AUDIO=OFF -DSFML_USE_SYSTEM_DEPS=ON \
    -DSFML_BUILD_EXAMPLES=OFF -DSFML_BUILD_DOC=OFF -DSFML_INSTALL_PKGCONFIG_FILES=OFF
# SFML names Windows' OpenGL library "OpenGL32", which only a file system that ignores case finds:
# MinGW's is libopengl32.a.
sed -i 's/"OpenGL32"/"opengl32"/' "$prefixe/lib/cmake/SFML/SFMLConfigDependencies.cmake"

# Google Test for the unit tests run under Wine, from Debian's googletest sources.
echo "Google Test..." >&2
cmake_windows /usr/src/googletest "$cache/build/googletest" -DBUILD_GMOCK=OFF

# The licences the zip carries: each upstream's own text and Debian's copyright file.
cp "$sfml/license.md" "$cache/licences/SFML.txt"
cp "$sfml/debian/copyright" "$cache/licences/SFML-debian-copyright.txt"
cp "$freetype/docs/FTL.TXT" "$cache/licences/FreeType.txt"
cp "$freetype/debian/copyright" "$cache/licences/FreeType-debian-copyright.txt"
cp "$png/LICENSE" "$cache/licences/libpng.txt"
cp "$png/debian/copyright" "$cache/licences/libpng-debian-copyright.txt"

rm -rf "$cache/build" "$cache/sources"
# The pkg-config files and libpng16-config name the prefix: the one it will have once in place.
# Text files only (-I): the archives keep the paths of their sources, long gone, as they are.
grep -rlIF "$cache" "$prefixe" | xargs -r sed -i "s|$cache|${PUBLIER_DOSSIER:-$cache}|g"
x86_64-w64-mingw32-g++-posix --version | head -n1 >>"$cache/versions"
mv "$journal" "$cache/journal.txt"
mv "$cache/versions" "$cache/complet"
echo "done" >&2
