#!/usr/bin/env bash
# Installs the Debian packages lrpcity needs; quiet and quick when they are all there.
set -euo pipefail
packages=(
    build-essential cmake ninja-build pkg-config
    qt6-base-dev qt6-base-dev-tools libgl-dev
    libjpeg62-turbo-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    libcli11-dev nlohmann-json3-dev qt6-svg-dev
    libssl-dev # SHA-256 of set files; Qt's is the fallback, several times slower
    fonts-wine fonts-dejavu-core
    clang-14 libclang-rt-14-dev
    xvfb xauth
    # Independent readers that the tests run on our exports and figures
    # (Debian's python3, not any other interpreter on the PATH).
    python3 python3-networkx python3-osmnx python3-jsonschema
    gdal-bin librsvg2-bin poppler-utils
)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
    echo "setup: installing ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    SUDO=""; [ "$(id -u)" -eq 0 ] || SUDO=sudo
    $SUDO apt-get update -qq
    $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
