#!/usr/bin/env bash
# Installs what Lumivar needs, builds it in Release and starts it.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh run
build=build/release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DLUMIVAR_BUILD_TESTS=OFF -DLUMIVAR_BUILD_BENCH=OFF
cmake --build "$build" --target lumivar
# The system-information tool is found through the machine hive; the build
# tree has its own, naming hardinfo.
export LUMIVAR_MACHINE_HIVE="$PWD/$build/machine.reg"
exec "$build/app/lumivar" "$@"
