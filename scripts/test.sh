#!/usr/bin/env bash
# Sets up the machine, then builds and runs every test twice: in a normal build and in a
# build under AddressSanitizer and UndefinedBehaviorSanitizer, each in its own folder.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
jobs=$(nproc)
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen}
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

for variant in normal sanitize; do
  dir=build-tests
  flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
  if [ "$variant" = sanitize ]; then
    dir=build-asan
    flags=(-DCMAKE_BUILD_TYPE=Debug -DVM_SANITIZE=ON)
  fi
  echo "=== $variant build in $dir ==="
  cmake -S . -B "$dir" -DVM_BUILD_TESTS=ON "${flags[@]}" >/dev/null
  cmake --build "$dir" -j "$jobs"
  ctest --test-dir "$dir" --output-on-failure -j "$jobs" --timeout 600
done

# The same suite built for the phones' processor and run under emulation (scripts/arm64.sh);
# VM_SKIP_ARM64=1 leaves it out while iterating.
[ "${VM_SKIP_ARM64:-0}" = 1 ] || scripts/arm64.sh

# The browser version built and played in headless Chromium (scripts/web/browser_test.sh);
# VM_SKIP_WEB=1 leaves it out while iterating.
[ "${VM_SKIP_WEB:-0}" = 1 ] || scripts/web/browser_test.sh
