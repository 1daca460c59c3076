#!/usr/bin/env bash
# Builds the game, the tools and the tests for 64-bit ARM (the phones' processor) in build-arm64/
# and runs the whole test suite there under qemu-aarch64. Installs what is missing first: the
# cross compiler, the ARM64 libraries (Debian multiarch) and qemu-user, never at the cost of the
# machine's own packages.
#
# With the normal build in build-tests/ beside it (scripts/test.sh makes it first), it then checks
# that both processors play the same game: the slot simulator prints the same report for a seed,
# and the screenshot tour gives the same pictures within a small tolerance (picture_compare).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
dir=build-arm64
native=build-tests

# libsdl2-mixer-dev:arm64 cannot be installed beside the machine's libsdl2-mixer-dev (its music
# decoders pull in development packages that conflict); its runtime library can, and the
# toolchain file pairs it with the machine's header (see cmake/aarch64-linux-gnu.cmake).
packages=(
  g++-aarch64-linux-gnu qemu-user
  libsqlite3-dev:arm64 libsdl2-dev:arm64 libsdl2-image-dev:arm64 libsdl2-ttf-dev:arm64
  libsdl2-mixer-2.0-0:arm64 libgtest-dev:arm64 libgmock-dev:arm64 libexpat1-dev:arm64
  libzstd-dev:arm64
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing for ARM64: ${missing[*]}"
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  dpkg --print-foreign-architectures | grep -qx arm64 || $sudo_cmd dpkg --add-architecture arm64
  $sudo_cmd apt-get update
  # Refuse an install that would take away any package already on the machine.
  plan=$(apt-get install -s --no-install-recommends "${missing[@]}")
  if grep -q '^Remv' <<<"$plan"; then
    echo "Installing the ARM64 packages would remove these, so nothing was installed:" >&2
    grep '^Remv' <<<"$plan" >&2
    exit 1
  fi
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y --no-install-recommends "${missing[@]}"
fi

export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen}
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

echo "=== ARM64 build in $dir, tests under qemu-aarch64 ==="
toolchain=()
[ -f "$dir/CMakeCache.txt" ] || toolchain=(-DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake)
cmake -S . -B "$dir" "${toolchain[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVM_BUILD_TESTS=ON >/dev/null
cmake --build "$dir" -j "$jobs"
ctest --test-dir "$dir" --output-on-failure -j "$jobs" --timeout 600

for program in tools/slot_simulator tools/picture_compare tools/shot_tour/vm_shot_tour; do
  if [ ! -x "$native/$program" ]; then
    echo "No $native/$program (scripts/test.sh builds it): the comparison with x86-64 is left out."
    exit 0
  fi
done

echo "=== the simulator on x86-64 and on ARM64 ==="
simulate() { "$@" --spins 1000000 --seed 42 | grep -v '^Time: '; }
if ! diff <(simulate "$native/tools/slot_simulator") <(simulate qemu-aarch64 "$dir/tools/slot_simulator"); then
  echo "slot_simulator --spins 1000000 --seed 42 reports differently on ARM64 (lines above)." >&2
  exit 1
fi
echo "slot_simulator --spins 1000000 --seed 42: the same report on both, the timing line apart"

echo "=== the screenshot tour on x86-64 and on ARM64 ==="
# Each tour starts a first game in a data folder of its own (its spins are made there only), and
# a tour always plays the same game.
# Debian's libraries draw for ARM64 with code of their own (SDL's renderer, the SVG rasteriser,
# FreeType), which puts pixels up to 5 apart in a colour channel (measured on every picture of
# the tour); anything moved or drawn differently is far more than that (a control one pixel off
# gave differences over 200).
tolerance=8
tours="$PWD/$dir/tour"  # absolute: a relative XDG_DATA_HOME is ignored
rm -rf "$tours"
tour() {  # name, program...
  local name=$1
  shift
  mkdir -p "$tours/$name-data" "$tours/$name-cache"
  XDG_DATA_HOME="$tours/$name-data" XDG_CACHE_HOME="$tours/$name-cache" VM_SHOT_TOUR_SPINS=1 \
    "$@" --screenshot-dir "$tours/$name" >"$tours/$name.log" 2>&1
}
tour x86-64 "$native/tools/shot_tour/vm_shot_tour" &
x86=$!
tour arm64 qemu-aarch64 "$dir/tools/shot_tour/vm_shot_tour" &
arm=$!
wait "$x86" || { cat "$tours/x86-64.log"; exit 1; }
wait "$arm" || { cat "$tours/arm64.log"; exit 1; }
"$native/tools/picture_compare" --tolerance "$tolerance" "$tours/x86-64" "$tours/arm64"
