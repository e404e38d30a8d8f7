# What the shell tests share, on Linux and around Wine: failing with a reason, bounded waits, and
# installing a build into a folder. Sourced, not run.

echec() {
    echo "FAIL: $*" >&2
    exit 1
}

# attendre <seconds> <command...>: runs the command every tenth of a second until it succeeds;
# fails once the time is up, however slow the command itself is.
attendre() {
    local fin=$((${EPOCHREALTIME/./} + $1 * 1000000))
    shift
    until "$@"; do
        ((${EPOCHREALTIME/./} < fin)) || return 1
        sleep 0.1
    done
}

# installer <cmake> <build folder> <prefix>: cmake --install there, or the test fails with its
# output.
# One install at a time from a build folder: each writes the folder's record of what it put where
# (install_manifest.txt), which the uninstall reads.
installer() {
    flock "$2/.installation" "$1" --install "$2" --prefix "$3" >"$3.log" 2>&1 ||
        echec "cmake --install failed: $(cat "$3.log")"
}
