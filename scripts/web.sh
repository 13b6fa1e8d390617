#!/usr/bin/env bash
# The browser build.
#   bash scripts/web.sh            builds the game into build/web (the page: build/web/index.html)
#   bash scripts/web.sh serve      builds, then serves build/web on http://127.0.0.1:8080
#   bash scripts/web.sh serve --lan   the same on every network address, for a phone nearby
#   bash scripts/web.sh libs       only builds the libraries (SDL2 and its companions)
#   bash scripts/web.sh test       builds, tests the page's server (tests/web/serve.test.mjs), then
#                                  drives the page in headless Chromium at two phone shapes under
#                                  three renderers (tests/web/run.mjs); screenshots in build/web-test
# Installs Debian's emscripten and what the build needs when missing. The libraries are built
# once from the sources in VORANDEL_WEB_DEPS (default ../shared/deps/web), checked against the
# checksums pinned in web/libraries.sha256, and kept in VORANDEL_WEB_CACHE (default
# ~/.cache/vorandel/web) under a key of those checksums and of this recipe, so that a clean
# clone builds them again only when they change.
# JOBS=N sets the parallel jobs of the builds (default: nproc).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cache=${VORANDEL_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/vorandel/web}
jobs=${JOBS:-$(nproc)}
# emcc runs node scripts that look for their modules where Debian puts them.
export NODE_PATH=/usr/share/nodejs
# Bump when the way the libraries are built changes, so that cached builds are made again.
recipe=1

install_packages() {
  bash "$root/scripts/setup.sh" emscripten fonttools cmake ninja-build
  if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
    bash "$root/scripts/setup.sh" nodejs npm
  fi
}

# Unpacks archive $1 into folder $2 (whose top folder the archive brings).
unpack() { tar -xzf "$deps/$1" -C "$2"; }

# Configures, builds and installs the CMake project in $1 into $prefix, with options $2...
build_one() {
  local src=$1
  shift
  emcmake cmake -S "$src" -B "$src/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_FIND_ROOT_PATH="$prefix" "$@" >"$src/configure.log" 2>&1 ||
    { tail -40 "$src/configure.log" >&2; return 1; }
  cmake --build "$src/build" -j "$jobs" >"$src/build.log" 2>&1 || { tail -40 "$src/build.log" >&2; return 1; }
  cmake --install "$src/build" >/dev/null
}

# The library sources: VORANDEL_WEB_DEPS, else ../shared/deps/web beside the clone, else where
# this workplace keeps them.
find_deps() {
  local d candidates=("$root/../shared/deps/web" /work/shared/deps/web)
  [ -n "${VORANDEL_WEB_DEPS:-}" ] && candidates=("$VORANDEL_WEB_DEPS")
  for d in "${candidates[@]}"; do
    if [ -d "$d" ]; then
      deps=$(cd "$d" && pwd)
      return 0
    fi
  done
  echo "web: no library sources in ${candidates[*]} (set VORANDEL_WEB_DEPS)" >&2
  exit 1
}

build_libs() {
  # web/libraries.sha256 pins the archives: the cache is keyed by it, so that a build that has
  # them already needs no sources.
  local key version
  # All of emcc's answer is read (a reader that stops early breaks emcc's pipe): its first line.
  version=$(emcc --version)
  version=${version%%$'\n'*}
  key=$( (cat "$root/web/libraries.sha256"; echo "recipe $recipe"; echo "$version") | sha256sum | cut -c1-16)
  prefix=$cache/libs-$key
  [ -f "$prefix/done" ] && return 0
  find_deps
  (cd "$deps" && sha256sum --quiet -c "$root/web/libraries.sha256") ||
    { echo "web: the library sources in $deps are not the pinned ones (web/libraries.sha256)" >&2; exit 1; }

  echo "web: building SDL2 and its companions into $prefix (once; about 5 minutes)"
  local work
  work=$(mktemp -d)
  trap 'rm -rf "$work"' RETURN
  rm -rf "$prefix"
  mkdir -p "$prefix"
  for a in SDL2-2.26.5 SDL2_image-2.6.3 SDL2_mixer-2.6.2 SDL2_ttf-2.20.1; do unpack "$a.tar.gz" "$work"; done
  mkdir -p "$work/SDL2_ttf-2.20.1/external"
  unpack freetype-2.12.1-SDL-6fc77cee.tar.gz "$work/SDL2_ttf-2.20.1/external"
  mv "$work/SDL2_ttf-2.20.1/external/"freetype-* "$work/SDL2_ttf-2.20.1/external/freetype"

  build_one "$work/SDL2-2.26.5" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
  build_one "$work/SDL2_image-2.6.3" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
    -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_SVG=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=OFF \
    -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF \
    -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF
  build_one "$work/SDL2_mixer-2.6.2" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
    -DSDL2MIXER_WAVE=ON -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
    -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_CMD=OFF \
    -DSDL2MIXER_SAMPLES=OFF
  build_one "$work/SDL2_ttf-2.20.1" -DSDL2TTF_VENDORED=ON -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
  touch "$prefix/done"
}

build_game() {
  emcmake cmake -S "$root" -B "$root/build/web-cmake" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DVORANDEL_WEB_PAGE_DIR="$root/build/web" -DVORANDEL_FALLBACK_FONTS=OFF >/dev/null
  cmake --build "$root/build/web-cmake" -j "$jobs"
}

# The icons come from the game's own drawing of its board, made by a tool of the desktop build
# (VORANDEL_HOST_BUILD: a configured desktop build folder to use; default build/host).
build_icons() {
  local host=${VORANDEL_HOST_BUILD:-$root/build/host}
  if [ ! -f "$host/CMakeCache.txt" ]; then
    bash "$root/scripts/setup.sh"
    cmake -S "$root" -B "$host" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVORANDEL_TESTS=OFF \
      -DVORANDEL_BENCH=OFF -DVORANDEL_LTO=OFF >/dev/null
  fi
  cmake --build "$host" -j "$jobs" --target vorandel_icons
  "$host/vorandel_icons" "$page" 192
}

# The page beside the game: web/'s files, with the service worker's cache named by a
# fingerprint of everything it keeps.
assemble_page() {
  cp "$root/web/index.html" "$root/web/manifest.webmanifest" "$page/"
  local version
  version=$(cd "$page" && cat index.html manifest.webmanifest vorandel.js vorandel.wasm vorandel.data \
    icon.svg icon-192.png "$root/web/sw.js" | sha256sum | cut -c1-16)
  sed "s/@VERSION@/$version/" "$root/web/sw.js" >"$page/sw.js"
  echo "web: the page is $page/index.html ($(page_size) bytes gzipped)"
}

# What a browser downloads, each file compressed as a server sends it.
page_size() {
  local total=0 f
  for f in "$page"/*; do total=$((total + $(gzip -9c "$f" | wc -c))); done
  echo "$total"
}

run_tests() {
  bash "$root/scripts/setup.sh" chromium
  (cd "$root/tests/web" && npm ci --no-audit --no-fund --loglevel=error)
  node --test "$root/tests/web/serve.test.mjs"
  node "$root/tests/web/run.mjs" "$page" "$root/build/web-test"
}

serve() {
  local lan=()
  [ "${1:-}" = --lan ] && lan=(--lan)
  echo "web: open the address below in a browser (Ctrl-C stops)"
  exec node "$root/scripts/serve_web.mjs" "$page" --port "${VORANDEL_WEB_PORT:-8080}" "${lan[@]}"
}

page=$root/build/web
what=${1:-build}
case $what in
  build | libs | serve | test) ;;
  *)
    echo "web: unknown command '$what' (build, libs, serve [--lan] or test)" >&2
    exit 2
    ;;
esac
install_packages
build_libs
[ "$what" = libs ] && exit 0
build_game
build_icons
assemble_page
[ "$what" = serve ] && serve "${2:-}"
[ "$what" = test ] && run_tests
exit 0
