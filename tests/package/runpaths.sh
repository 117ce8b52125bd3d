#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks the library search paths (RUNPATH and RPATH) of every ELF program and
# shared library under the given directories: each entry must be an absolute
# directory or one relative to the binary's own ($ORIGIN). An empty entry (as
# in "dir::" or a trailing colon) or a relative one makes the dynamic loader
# look for libraries in the current directory, where anyone may have put one.
#
# Usage: runpaths.sh [--expect FILE]... DIR...
#   --expect FILE: FILE must be among the binaries checked, and must have a
#   search path: a check that finds nothing proves nothing.
# Exit status: 0 passed, 1 failed, 77 skipped (readelf is not installed).
set -uo pipefail

expect=()
while [ "${1:-}" = --expect ]; do
    expect+=("$2")
    shift 2
done
if [ $# -lt 1 ]; then
    echo "usage: $0 [--expect FILE]... DIR..." >&2
    exit 2
fi
command -v readelf >/dev/null 2>&1 || {
    echo "SKIP: readelf is not installed"
    exit 77
}

# One entry of a search path is sound when it names a directory by an
# absolute path, or relative to the binary's own directory.
sound_entry() {
    case "$1" in
    /*) return 0 ;;
    '$ORIGIN' | '$ORIGIN/'* | '${ORIGIN}' | '${ORIGIN}/'*) return 0 ;;
    *) return 1 ;;
    esac
}

faults=0
checked=0
with_path=()
while IFS= read -r -d '' f; do
    # ELF files only; objects and archives have no dynamic section.
    [ "$(head -c 4 "$f" 2>/dev/null | od -An -c | tr -d ' ')" = '177ELF' ] || continue
    case "$(readelf -h "$f" 2>/dev/null | sed -n 's/^ *Type: *\([A-Z]*\).*/\1/p')" in
    EXEC | DYN) ;;
    *) continue ;;
    esac
    checked=$((checked + 1))
    paths=$(readelf -d "$f" 2>/dev/null | sed -n 's/.*(\(RUNPATH\|RPATH\)).*: \[\(.*\)\]$/\1 \2/p')
    [ -n "$paths" ] && with_path+=("$f")
    while read -r kind value; do
        [ -n "$kind" ] || continue
        # Split on every colon, keeping empty entries (a leading, trailing or
        # doubled colon gives one).
        IFS=: read -ra entries <<<"$value:"
        for entry in "${entries[@]}"; do
            if ! sound_entry "$entry"; then
                echo "FAIL: $f: $kind [$value] has the entry '$entry'"
                faults=$((faults + 1))
                break
            fi
        done
    done <<<"$paths"
done < <(find "$@" -type f \( -perm -u+x -o -name '*.so' -o -name '*.so.*' \) -print0)

for e in "${expect[@]}"; do
    found=
    for f in "${with_path[@]}"; do
        [ "$f" -ef "$e" ] && found=1
    done
    [ -n "$found" ] || {
        echo "FAIL: $e is not a binary with a library search path"
        faults=$((faults + 1))
    }
done
echo "checked the library search paths of $checked binaries (${#with_path[@]} with one)"
[ "$faults" -eq 0 ] || exit 1
echo PASS
