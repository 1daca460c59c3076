#!/usr/bin/env bash
# Installs what building the browser version and testing it in a headless browser need:
# Debian's Emscripten (with node's acorn module for its JavaScript optimiser), the tools that
# unpack and prepare Debian source packages, the font cutter and the SVG rasteriser that make
# the site small and its icons, and Debian's Chromium. Then lets apt fetch source packages (see
# enable_deb_src.sh).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
packages=(emscripten node-acorn dpkg-dev tcl fonttools librsvg2-bin chromium)
command -v node >/dev/null || packages+=(nodejs)
command -v npm >/dev/null || packages+=(npm)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
sudo_cmd=""
[ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  $sudo_cmd apt-get -o DPkg::Lock::Timeout=900 update
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get -o DPkg::Lock::Timeout=900 install -y --no-install-recommends "${missing[@]}"
fi
"$here/enable_deb_src.sh"
