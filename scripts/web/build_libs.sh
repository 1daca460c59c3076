#!/usr/bin/env bash
# Builds the libraries the game links (zlib, zstd, libpng, FreeType, SQLite, SDL2, SDL2_image with
# its SVG rasteriser, SDL2_ttf, SDL2_mixer) for the browser from Debian's source packages, with
# Emscripten. Emscripten's own "ports" fetch their sources from the network at build time, which
# cannot work here.
#
# Everything lands in a cache outside the clone, keyed by this script and the compiler, so a
# second build finds it ready:
#   $VM_WEB_CACHE (default ${XDG_CACHE_HOME:-$HOME/.cache}/vorla-mokel-web)
#     src/                 the downloaded Debian source packages
#     prefix-<key>/        headers, static libraries, pkg-config and CMake files
# The last line printed is the prefix.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
cache=${VM_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/vorla-mokel-web}
jobs=${VM_WEB_JOBS:-4}
key=$( (cat "$0"; emcc --version | head -1) | sha256sum | cut -c1-12)
prefix=$cache/prefix-$key
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

src=$cache/src
work=$cache/work-$key
# Builds made by earlier versions of this script are of no further use.
rm -rf "$cache"/prefix-* "$cache"/work-*
mkdir -p "$src" "$work" "$prefix"/{include,lib}
log=$work/build.log
echo "Building the browser libraries from Debian sources into $prefix (log: $log)" >&2

# Emscripten's JavaScript optimiser (run by every link, configure checks too) needs Debian's acorn.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
# Threads are on: the game renders its sound cues and checks analytics on worker threads.
# The optimisation level comes with the Release build type, so CMake's many configure checks
# link unoptimised and quickly.
export CFLAGS="-pthread"
export CXXFLAGS="-pthread"
export LDFLAGS="-pthread"
export EM_PKG_CONFIG_PATH=$prefix/lib/pkgconfig
export PKG_CONFIG_LIBDIR=$prefix/lib/pkgconfig

# Fetches and unpacks a Debian source package (Debian's patches applied); answers its folder.
# When the newest version listed cannot be fetched, the ones before it are tried.
unpack() {
  local pkg=$1 v
  (
    cd "$src"
    local got=""
    for v in $(apt-cache showsrc "$pkg" | awk '/^Version:/ {print $2}' | sort -Vru); do
      local dsc="${pkg}_${v#*:}.dsc"
      if [ -f "$dsc" ] || apt-get source --download-only -q "$pkg=$v" >>"$log" 2>&1; then
        got=$dsc
        break
      fi
    done
    [ -n "$got" ] || { echo "Could not fetch the Debian source package $pkg" >&2; exit 1; }
    dpkg-source --no-check -x "$got" "$work/$pkg" >>"$log" 2>&1
  )
  echo "$work/$pkg"
}

step() { echo "  $1" >&2; }

cmake_build() {  # folder, cmake options...
  local dir=$1
  shift
  emcmake cmake -S "$dir" -B "$dir/build-web" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF "$@" >>"$log" 2>&1
  cmake --build "$dir/build-web" -j "$jobs" >>"$log" 2>&1
  cmake --install "$dir/build-web" >>"$log" 2>&1
}

started=$SECONDS
trap 'echo "Library build failed; the end of $log:" >&2; tail -30 "$log" >&2' ERR

step zlib
d=$(unpack zlib)
(cd "$d" && CFLAGS="-O2 $CFLAGS" CHOST=wasm32 emconfigure ./configure --static --prefix="$prefix" >>"$log" 2>&1 &&
  emmake make -j "$jobs" libz.a >>"$log" 2>&1 && emmake make install >>"$log" 2>&1)

zlib=(-DZLIB_INCLUDE_DIR="$prefix/include" -DZLIB_LIBRARY="$prefix/lib/libz.a")

step zstd
d=$(unpack libzstd)
# The library alone (no programs), single-threaded, with what the sprite raster store uses: no
# dictionary builder, no deprecated calls, no readers of formats older than 1.0. Optimised for
# size, as the game is: it packs and unpacks a full-window raster in a few milliseconds all the same.
zstd=(ZSTD_LIB_DICTBUILDER=0 ZSTD_LIB_DEPRECATED=0 ZSTD_LEGACY_SUPPORT=0 PREFIX="$prefix")
(cd "$d/lib" && CFLAGS="-Os $CFLAGS" emmake make -j "$jobs" libzstd.a "${zstd[@]}" >>"$log" 2>&1 &&
  emmake make install-static install-includes install-pc "${zstd[@]}" >>"$log" 2>&1)

step libpng
d=$(unpack libpng1.6)
cmake_build "$d" "${zlib[@]}" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
  -DPNG_BUILD_ZLIB=OFF -DSKIP_INSTALL_PROGRAMS=ON

step FreeType
d=$(unpack freetype)
# With our zlib: without it FreeType compiles in a copy of its own, which clashes at link time.
cmake_build "$d" "${zlib[@]}" -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON \
  -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_PNG=ON

step SQLite
d=$(unpack sqlite3)
# The amalgamation is generated from the source tree (needs tclsh), then compiled alone. The
# store has one connection in one process, so the exclusive locking mode keeps the write-ahead
# log's index in memory instead of a shared-memory file the browser's file system cannot map.
(cd "$d" && mkdir -p build-native && cd build-native && ../configure >>"$log" 2>&1 &&
  make sqlite3.c >>"$log" 2>&1 &&
  emcc -O2 $CFLAGS -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_LOCKING_MODE=1 -DSQLITE_THREADSAFE=1 \
    -c sqlite3.c -o sqlite3.o >>"$log" 2>&1 &&
  emar rcs "$prefix/lib/libsqlite3.a" sqlite3.o && cp sqlite3.h sqlite3ext.h "$prefix/include/")

step SDL2
d=$(unpack libsdl2)
cmake_build "$d" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=ON

sdl=(-DSDL2_DIR="$prefix/lib/cmake/SDL2")

step SDL2_image
d=$(unpack libsdl2-image)
cmake_build "$d" "${sdl[@]}" "${zlib[@]}" -DPNG_PNG_INCLUDE_DIR="$prefix/include" -DPNG_LIBRARY="$prefix/lib/libpng16.a" \
  -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=OFF \
  -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_SVG=ON -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF \
  -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_LBM=OFF \
  -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF

step SDL2_ttf
d=$(unpack libsdl2-ttf)
cmake_build "$d" "${sdl[@]}" -DFREETYPE_INCLUDE_DIRS="$prefix/include/freetype2" -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a" \
  -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF

step SDL2_mixer
d=$(unpack libsdl2-mixer)
cmake_build "$d" "${sdl[@]}" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_CMD=OFF \
  -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
  -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVPACK=OFF -DSDL2MIXER_WAVE=ON

# SDL2_image, SDL2_ttf and SDL2_mixer install no pkg-config files from CMake; the game's build
# finds them through these (static libraries name what they need).
pc() {  # name, version, libraries
  cat >"$prefix/lib/pkgconfig/$1.pc" <<PC
prefix=$prefix
libdir=\${prefix}/lib
includedir=\${prefix}/include
Name: $1
Description: $1 for the browser build
Version: $2
Requires: sdl2
Libs: -L\${libdir} $3
Cflags: -I\${includedir}/SDL2
PC
}
pc SDL2_image "$(dpkg-parsechangelog -l "$work/libsdl2-image/debian/changelog" -S Version)" "-lSDL2_image -lpng16 -lz"
pc SDL2_ttf "$(dpkg-parsechangelog -l "$work/libsdl2-ttf/debian/changelog" -S Version)" "-lSDL2_ttf -lfreetype -lz"
pc SDL2_mixer "$(dpkg-parsechangelog -l "$work/libsdl2-mixer/debian/changelog" -S Version)" "-lSDL2_mixer"

# The JSON library is headers only: the game's build finds Debian's copy here, away from the
# machine's own /usr/include.
cp -r /usr/include/nlohmann "$prefix/include/"
mkdir -p "$prefix/share/cmake"
cp -r /usr/share/cmake/nlohmann_json "$prefix/share/cmake/"

trap - ERR
rm -rf "$work"
echo "Built the browser libraries in $((SECONDS - started)) s" >&2
touch "$prefix/.complete"
echo "$prefix"
