#!/usr/bin/env bash
# Installs what Lumivar and its tests need, builds everything and runs the
# whole test suite; the exit code is the suite's result.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh test
build=build/test
# The /usr prefix compiles in /etc/lumivar/machine.reg, so the package test
# can make its package from this tree.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=/usr
cmake --build "$build"

status=0
desktop-file-validate "$build"/app/*.desktop || status=1
appstreamcli validate --no-net "$build"/app/*.metainfo.xml || status=1

jobs=$(nproc)
(cd "$build" && ctest --output-on-failure -j "$jobs") || status=1
exit $status
