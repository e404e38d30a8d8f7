#!/usr/bin/env bash
# dll.sh OBJDUMP PROGRAM.exe...: fails unless every DLL the programs import is one Windows
# itself provides.
set -euo pipefail
objdump=$1
shift
# The system DLLs a static SFML program and MinGW's runtime import.
systeme=' advapi32.dll gdi32.dll kernel32.dll msvcrt.dll opengl32.dll user32.dll winmm.dll ws2_32.dll '
echec=0
for programme in "$@"; do
    dlls=$("$objdump" -p "$programme" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr 'A-Z' 'a-z')
    if [ -z "$dlls" ]; then
        echo "$programme: no imported DLL listed by $objdump" >&2
        echec=1
    fi
    for dll in $dlls; do
        if [[ "$systeme" != *" $dll "* ]]; then
            echo "$(basename "$programme") needs $dll, which Windows does not provide" >&2
            echec=1
        fi
    done
    echo "$(basename "$programme"):" $dlls
done
exit $echec
