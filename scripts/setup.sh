#!/usr/bin/env bash
# Installs what building, running and testing the game needs on a fresh Debian machine.
set -euo pipefail
packages=(
  build-essential cmake pkg-config git
  libsqlite3-dev nlohmann-json3-dev
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-lobster fonts-dejavu-core
  xvfb xauth
  libexpat1-dev libzstd-dev
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y --no-install-recommends "${missing[@]}"
fi
# The browser version's toolchain and the headless browser its test drives.
if [ "${VM_SKIP_WEB:-0}" != 1 ]; then "$(dirname "$0")/web/setup.sh"; fi
