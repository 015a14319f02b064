#!/usr/bin/env bash
# Cross-builds the libraries the web app links (SDL2, SDL2_ttf with FreeType and HarfBuzz, FriBidi,
# libpng and zlib, SQLite) for WebAssembly with Debian's emscripten, from Debian's own source packages
# (`apt-get source`; nothing else is downloaded). They land in a cache folder outside the clone, keyed
# by the source versions, the compiler and this script, so the next build reuses them:
#
#   scripts/web/build_deps.sh           # builds what is missing, prints the prefix on its last line
#   LAWH_WEB_DEPS=DIR scripts/web/...   # another cache folder
#
# Every library is built static with -pthread (the app's renderer draws on threads, and wasm-ld
# links shared memory only from objects that all use it).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
JOBS=${JOBS:-$(nproc)}

# Source package -> the folder its `dpkg-source -x` makes starts with this name.
PACKAGES=(zlib libpng1.6 freetype harfbuzz libsdl2 libsdl2-ttf fribidi sqlite3)

command -v emcc > /dev/null || { echo "build_deps: emcc not found (scripts/web/setup.sh installs emscripten)" >&2; exit 1; }
"$here/enable_sources.sh" > /dev/null

# Every version apt offers of each package, newest first; the key changes when any of them does.
versions_of() { apt-cache showsrc "$1" | awk '/^Version:/ { print $2 }' | sort -urV; }
key_text=$( {
  emcc --version | head -1
  sha256sum "$0" | cut -d' ' -f1
  for p in "${PACKAGES[@]}"; do echo "$p $(versions_of "$p" | tr '\n' ' ')"; done
} )
key=$(printf '%s' "$key_text" | sha256sum | cut -c1-16)
cache=${LAWH_WEB_DEPS:-${XDG_CACHE_HOME:-$HOME/.cache}/lawh/web-deps}
prefix=$cache/$key
if [ -f "$prefix/.done" ]; then
  echo "build_deps: cached in $prefix"
  echo "$prefix"
  exit 0
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/lawh-web-deps.XXXXXX")
trap 'rm -rf "$work"' EXIT
rm -rf "$prefix"
mkdir -p "$prefix"
start=$(date +%s)

# Fetches and unpacks one source package (Debian's patches applied); tries older versions when a
# mirror lacks the newest one. Prints the unpacked folder.
fetch() {
  local package=$1 version
  mkdir -p "$work/src/$package"
  for version in $(versions_of "$package"); do
    if (cd "$work/src/$package" && apt-get source -q --download-only "$package=$version" > fetch.log 2>&1); then
      (cd "$work/src/$package" && dpkg-source --no-check -x ./*.dsc > /dev/null)
      find "$work/src/$package" -mindepth 1 -maxdepth 1 -type d | head -1
      echo "$package $version" >> "$prefix/versions.txt"
      return 0
    fi
    rm -f "$work/src/$package"/*
  done
  echo "build_deps: no version of the source package $package could be fetched" >&2
  return 1
}

# emscripten's JavaScript passes need Debian's node modules (acorn), which a node from elsewhere does
# not look for.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
export CFLAGS="-O2 -pthread" CXXFLAGS="-O2 -pthread" LDFLAGS="-pthread"
export PKG_CONFIG_LIBDIR=$prefix/lib/pkgconfig PKG_CONFIG_PATH=
cmake_build() {  # cmake_build SOURCE_DIR [cmake options...]
  local source=$1
  shift
  emcmake cmake -S "$source" -B "$source/web-build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF "$@" > "$source/web-configure.log"
  cmake --build "$source/web-build" -j "$JOBS" > "$source/web-build.log"
  cmake --install "$source/web-build" > /dev/null
}

build_zlib() {
  local src
  src=$(fetch zlib)
  (cd "$src" && CHOST=wasm32 emconfigure ./configure --static --prefix="$prefix" > web.log &&
    emmake make -j "$JOBS" libz.a >> web.log && emmake make install >> web.log)
}

build_libpng() {
  cmake_build "$(fetch libpng1.6)" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
    -DZLIB_ROOT="$prefix" -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"
}

build_freetype() {
  cmake_build "$(fetch freetype)" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_BROTLI=ON \
    -DFT_REQUIRE_ZLIB=ON -DFT_REQUIRE_PNG=ON -DZLIB_LIBRARY="$prefix/lib/libz.a" \
    -DZLIB_INCLUDE_DIR="$prefix/include" -DPNG_LIBRARY="$prefix/lib/libpng16.a" -DPNG_PNG_INCLUDE_DIR="$prefix/include"
}

build_harfbuzz() {
  cmake_build "$(fetch harfbuzz)" -DHB_HAVE_FREETYPE=ON -DHB_HAVE_GLIB=OFF -DHB_HAVE_ICU=OFF \
    -DHB_HAVE_GOBJECT=OFF -DHB_BUILD_SUBSET=OFF -DHB_BUILD_UTILS=OFF -DHB_BUILD_TESTS=OFF
}

build_sdl2() {
  cmake_build "$(fetch libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=ON
}

build_sdl2_ttf() {
  cmake_build "$(fetch libsdl2-ttf)" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=ON -DSDL2TTF_SAMPLES=OFF
  # Its CMake build writes no pkg-config file for this target.
  pc_file SDL2_ttf "2.20.1" "sdl2 harfbuzz freetype2 libpng zlib" "-lSDL2_ttf" "-I$prefix/include/SDL2"
}

build_fribidi() {
  local src
  src=$(fetch fribidi)
  # Its config.sub (2019) knows wasm32 only by this name.
  (cd "$src" && emconfigure ./configure --host=wasm32-unknown-none --prefix="$prefix" --disable-shared \
    --enable-static --disable-docs > web.log && emmake make -j "$JOBS" -C lib >> web.log &&
    emmake make -C lib install >> web.log && emmake make install-pkgconfigDATA >> web.log)
}

# SQLite's one-file form is made from the source tree by its own tools on the build machine, then
# compiled for the web.
build_sqlite() {
  local src
  src=$(fetch sqlite3)
  (cd "$src" && mkdir -p host && cd host && ../configure --disable-tcl > ../web.log && make -j "$JOBS" sqlite3.c >> ../web.log &&
    emcc $CFLAGS -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_THREADSAFE=1 -c sqlite3.c -o sqlite3.o &&
    emar rcs "$prefix/lib/libsqlite3.a" sqlite3.o && cp sqlite3.h sqlite3ext.h "$prefix/include/")
  pc_file sqlite3 "$(cat "$src/VERSION")" "" "-lsqlite3" "-I$prefix/include"
}

pc_file() {  # pc_file NAME VERSION REQUIRES LIBS CFLAGS
  printf 'Name: %s\nDescription: %s for the web build\nVersion: %s\nRequires: %s\nLibs: -L%s/lib %s\nCflags: %s\n' \
    "$1" "$1" "$2" "$3" "$prefix" "$4" "$5" > "$prefix/lib/pkgconfig/$1.pc"
}

mkdir -p "$prefix/lib/pkgconfig" "$prefix/include"
for step in zlib libpng freetype harfbuzz sdl2 sdl2_ttf fribidi sqlite; do
  t=$(date +%s)
  echo "build_deps: $step"
  if ! "build_$step"; then
    echo "build_deps: $step failed; its logs are under $work/src (kept)" >&2
    trap - EXIT
    exit 1
  fi
  echo "build_deps: $step took $(($(date +%s) - t)) s"
done
# The JSON reader is header-only and the same on every target: Debian's copy.
cp -r /usr/include/nlohmann "$prefix/include/"
touch "$prefix/.done"
echo "build_deps: done in $(($(date +%s) - start)) s on $JOBS jobs; in $prefix"
echo "$prefix"
