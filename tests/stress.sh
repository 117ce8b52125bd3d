#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs the whole test suite (unit tests and end-to-end cases) many times, with
# several copies at once on the same build, and reports how many runs passed
# and which tests failed how often. Every test already gives itself a fresh
# HOME and its own X server, so the copies share nothing but the machine.
#
# Usage: tests/stress.sh [--build DIR] [--runs N] [--copies N] [-- CTEST-ARGS...]
#   --build DIR   the configured and built tree (default: build/test)
#   --runs N      runs in total (default: 20)
#   --copies N    runs at the same time (default: 8)
#   CTEST-ARGS    passed on to each ctest, e.g. -R tst_mainwindow
# Exit status: 0 when every run passed, 1 otherwise, 2 on a usage error.
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=$here/../build/test
runs=20
copies=8
ctest_args=()
while [ $# -gt 0 ]; do
    case $1 in
    --build) build=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    --copies) copies=$2; shift 2 ;;
    --) shift; ctest_args=("$@"); break ;;
    *) echo "usage: $0 [--build DIR] [--runs N] [--copies N] [-- CTEST-ARGS...]" >&2; exit 2 ;;
    esac
done
build=$(cd "$build" 2>/dev/null && pwd) || { echo "no build tree at $build" >&2; exit 2; }
[ -f "$build/CTestTestfile.cmake" ] || { echo "$build has no tests (configure it first)" >&2; exit 2; }

work=$(mktemp -d "${TMPDIR:-/tmp}/lumivar-stress.XXXXXX")
trap 'rm -rf "$work"' EXIT

# ctest keeps its logs and timing data under the tree it runs in, so each run
# gets a tree of its own that holds only the test lists; the tests themselves
# name the built programs by absolute path.
prepare_tree() {
    local dest=$1 f rel
    while IFS= read -r f; do
        rel=${f#"$build"/}
        mkdir -p "$dest/$(dirname "$rel")"
        cp "$f" "$dest/$rel"
    done < <(find "$build" -name CTestTestfile.cmake -not -path "$work/*")
}

run_one() {
    # Two statements: the words of one `local` are all expanded before any of
    # its names is set, so `dir` would take the caller's `n`.
    local n=$1
    local dir=$work/run$n
    prepare_tree "$dir"
    ctest --test-dir "$dir" --output-on-failure --timeout 600 "${ctest_args[@]}" \
        >"$work/log$n" 2>&1
    echo $? >"$work/status$n"
}

started=$SECONDS
echo "stress: $runs runs of the suite in $build, $copies at a time"
running=0
for n in $(seq 1 "$runs"); do
    run_one "$n" &
    running=$((running + 1))
    if [ $running -ge "$copies" ]; then
        wait -n
        running=$((running - 1))
    fi
done
wait

passed=0
failed=0
declare -A failures=()
for n in $(seq 1 "$runs"); do
    status=$(cat "$work/status$n" 2>/dev/null || echo 1)
    summary=$(grep -E 'tests passed|No tests were found' "$work/log$n" | tail -1)
    echo "run $n: ${summary:-no summary (status $status)}"
    if [ "$status" -eq 0 ]; then
        passed=$((passed + 1))
        continue
    fi
    failed=$((failed + 1))
    while read -r name; do
        failures[$name]=$((${failures[$name]:-0} + 1))
    done < <(sed -n 's/^[[:space:]]*[0-9]* - \([^ ]*\) (.*)$/\1/p' "$work/log$n")
    mkdir -p "$here/../build/stress"
    cp "$work/log$n" "$here/../build/stress/failed-run$n.log"
done

echo "stress: $passed of $runs runs passed, $failed failed, in $((SECONDS - started)) s"
for name in "${!failures[@]}"; do
    echo "  $name failed in ${failures[$name]} run(s)"
done
[ "$failed" -eq 0 ] && [ "$passed" -eq "$runs" ]
