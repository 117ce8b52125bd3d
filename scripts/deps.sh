#!/usr/bin/env bash
# Installs the Debian packages that Lumivar needs, when they are missing.
# Usage: scripts/deps.sh run|test
set -euo pipefail

run_packages=(
    g++ cmake ninja-build pkg-config
    qt6-base-dev qt6-base-private-dev qt6-webengine-dev libqt6webenginecore6-bin
    libgl-dev libopengl-dev libxkbcommon-dev libxcb1-dev
    hardinfo fonts-dejavu-core
    librsvg2-bin dpkg-dev file qt6-wayland qt6-l10n-tools qt6-tools-dev
)
test_packages=(
    xvfb xauth xdotool openbox x11-utils
    desktop-file-utils appstream e2fsprogs
    passwd util-linux lintian weston qt6-translations-l10n fonts-vlgothic
    fonts-noto-core fonts-liberation2 fonts-cantarell
    dbus at-spi2-core python3-pyatspi
)

want=("${run_packages[@]}")
if [ "${1:-run}" = test ]; then
    want+=("${test_packages[@]}")
fi

missing=()
for p in "${want[@]}"; do
    status=$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null || true)
    [ "$status" = installed ] || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
    sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
