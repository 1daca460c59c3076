#!/usr/bin/env bash
# The game in a browser: installs what is missing, builds the WebAssembly version in build-web/,
# packs it into the site build-web/site (scripts/web/package.mjs) and serves that on 127.0.0.1
# (the address is printed; open it in a browser to play).
#   scripts/web.sh                 build, then serve (VM_WEB_PORT picks the port; default: a free one)
#   scripts/web.sh --build-only    build and stop; the last line printed is the site's folder
# The libraries are built once from Debian's source packages into a cache outside the clone
# (VM_WEB_CACHE, default ~/.cache/vorla-mokel-web); a fresh machine builds them all first.
set -euo pipefail
cd "$(dirname "$0")/.."
build_only=0
for arg in "$@"; do
  case $arg in
    --build-only) build_only=1 ;;
    *) echo "usage: scripts/web.sh [--build-only]" >&2; exit 2 ;;
  esac
done

scripts/web/setup.sh >&2
# Emscripten's JavaScript optimiser finds Debian's acorn module here.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
prefix=$(scripts/web/build_libs.sh | tail -1)
# Only the browser libraries, never the machine's own.
export EM_PKG_CONFIG_PATH=$prefix/lib/pkgconfig PKG_CONFIG_LIBDIR=$prefix/lib/pkgconfig
dir=build-web
# A folder configured with another build of the libraries (an older version of build_libs.sh)
# keeps their paths, now removed, in its cache: it is configured afresh.
libs_used=$dir/browser-libraries
if [ -f "$dir/CMakeCache.txt" ] && [ "$(cat "$libs_used" 2>/dev/null)" != "$prefix" ]; then
  rm -rf "$dir/CMakeCache.txt" "$dir/CMakeFiles"
fi
# Optimised for size: a phone downloads all of it.
emcmake cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=MinSizeRel -DVM_BUILD_TESTS=OFF \
  -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
echo "$prefix" >"$libs_used"
cmake --build "$dir" --target vm_web_site -j "${VM_WEB_JOBS:-4}" >&2
out=$(pwd)/$dir/site
if ((build_only)); then
  echo "$out"
  exit 0
fi
exec node scripts/web/serve.mjs "$out" "${VM_WEB_PORT:-0}"
