#!/usr/bin/env bash
# Sets up the machine, builds the game and runs it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVM_BUILD_TESTS=OFF >/dev/null
cmake --build build -j "$(nproc)"
if [ -x build/app/vorla_mokel ]; then
  if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -z "${SDL_VIDEODRIVER:-}" ]; then
    echo "No display found. Run the game in a virtual display with:"
    echo "  xvfb-run -s '-screen 0 1280x720x24' scripts/run.sh"
    echo "or without any window (frames are drawn but not shown) with:"
    echo "  SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy scripts/run.sh"
    exit 1
  fi
  exec build/app/vorla_mokel "$@"
fi
# Until the window exists the main job is the slot simulator.
exec build/tools/slot_simulator "$@"
