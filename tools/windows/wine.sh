#!/usr/bin/env bash
# wine.sh PREFIX PROGRAM.exe [ARGUMENTS...]: runs a program of the Windows build under Wine in
# the prefix PREFIX, Wine's own messages off. The prefix is made on first use (and made again
# when that was cut short), which needs the X display: a prefix made without one keeps a
# wineserver with no display driver, and every window it opens stays black.
set -euo pipefail
export WINEPREFIX=$1
shift
export WINEDEBUG=${WINEDEBUG:--all}
# No desktop integration: Wine's menu builder would add folders to the user's ~/.local and
# ~/.config for every prefix, and the test command writes nothing outside its tree.
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-winemenubuilder.exe=d}
wine=/usr/lib/wine/wine64
if [ ! -f "$WINEPREFIX/.tarvelin-pret" ]; then
    if [ -z "${DISPLAY:-}" ]; then
        echo "wine.sh: the Wine prefix $WINEPREFIX is made with DISPLAY set; there is none" >&2
        exit 1
    fi
    journal=$(mktemp)
    # No Mono nor Gecko: nothing of ours uses .NET or HTML, and their installers would ask.
    # No crash dialog either: Wine's debugger would open a window and wait there for good; without
    # it, a crashed program writes its backtrace and ends at once, and its test fails.
    if ! WINEDLLOVERRIDES="$WINEDLLOVERRIDES;mscoree,mshtml=" "$wine" wineboot --init >"$journal" 2>&1 ||
        ! "$wine" reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 \
            /f >>"$journal" 2>&1 ||
        ! /usr/lib/wine/wineserver -w >>"$journal" 2>&1; then
        cat "$journal" >&2
        rm -f "$journal"
        exit 1
    fi
    rm -f "$journal"
    touch "$WINEPREFIX/.tarvelin-pret"
fi
exec "$wine" "$@"
