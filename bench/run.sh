#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the program and its benchmarks in Release, runs every benchmark on a
# private X server (Xvfb, 1600x1200x24) under the openbox window manager and
# prints the results as Markdown on standard output (progress on standard
# error).
#
# Usage: bench/run.sh [--build DIR] [--runs N] [--idle-seconds S] [--only PARTS]
#                     [--lumivar EXE]
#   --build DIR        build directory (default: build-bench)
#   --runs N           runs per figure, medians taken (default: 5)
#   --idle-seconds S   how long each idle figure is watched, between two minute
#                      ticks of the clock (default: 10, at most 57)
#   --only PARTS       comma-separated: startup,settings,mainwindow,browser,firstwindow,menustall,
#                      history,idle
#   --lumivar EXE      measure this executable instead of the build's own (an
#                      earlier build, for a figure before and after a change)
set -euo pipefail
cd "$(dirname "$0")/.."

build='build-bench'
runs=5
idle=10
only=()
lumivar=
while [ $# -gt 0 ]; do
    case "$1" in
    --build) build=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    --idle-seconds) idle=$2; shift 2 ;;
    --only) only=(--only "$2"); shift 2 ;;
    --lumivar) lumivar=$2; shift 2 ;;
    *) echo "usage: $0 [--build DIR] [--runs N] [--idle-seconds S] [--only PARTS] [--lumivar EXE]" >&2; exit 2 ;;
    esac
done

scripts/deps.sh test >&2
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DLUMIVAR_BUILD_BENCH=ON >&2
cmake --build "$build" --target lumivar lumivarbrowser bench_floor bench_splash bench_mainwindow \
    bench_browser bench_engine bench_preloaded bench_history bench_run >&2

work=$(mktemp -d "${TMPDIR:-/tmp}/lumivar-bench.XXXXXX")
xvfb_pid=
wm_pid=
cleanup() {
    [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# The server picks a free display itself (-displayfd).
Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 200); do
    [ -s "$work/display" ] && break
    sleep 0.05
done
[ -s "$work/display" ] || { cat "$work/xvfb.log" >&2; echo "Xvfb did not start" >&2; exit 1; }
DISPLAY=:$(head -1 "$work/display")
export DISPLAY
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config
mkdir -p "$XDG_CONFIG_HOME"
openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm_pid=$!
for _ in $(seq 600); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.05
done

xvfb_version=$(dpkg-query -W -f='${Version}' xvfb 2>/dev/null || echo '?')
openbox_version=$(dpkg-query -W -f='${Version}' openbox 2>/dev/null || echo '?')
echo "# Lumivar benchmarks"
echo
echo "Command: \`bench/run.sh --build $build --runs $runs --idle-seconds $idle\` ($(date -u '+%Y-%m-%d %H:%M UTC'), commit $(git rev-parse --short HEAD 2>/dev/null || echo '?'))"
echo
# The machine may be shared: its load is part of the result.
echo "Load at the start: $(uptime | sed 's/^ *//')"
echo
"$build/bench/bench_run" --lumivar "${lumivar:-$build/app/lumivar}" --bench-dir "$build/bench" \
    --runs "$runs" --idle-seconds "$idle" "${only[@]}" \
    --display "Xvfb $xvfb_version, screen 1600x1200x24, openbox $openbox_version"
echo
echo "Load at the end: $(uptime | sed 's/^ *//')"
