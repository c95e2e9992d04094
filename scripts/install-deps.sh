#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the program and the tests need; only the missing ones.
set -euo pipefail

packages=(
    g++ cmake ninja-build make pkg-config
    qt6-base-dev qt6-charts-dev qt6-image-formats-plugins libqt6opengl6-dev libgl-dev libxkbcommon-dev
    libboost-context-dev libsqlite3-dev libsodium-dev libxlsxwriter-dev zlib1g-dev
    fonts-liberation
    googletest libgtest-dev libgmock-dev libbenchmark-dev poppler-utils unzip
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
