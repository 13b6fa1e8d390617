#!/usr/bin/env bash
# Installs the Debian packages that Vorandel needs to build, run, test and package (emscripten
# and nodejs for the table's wasm module), when they are missing; with package names as
# arguments, only those (scripts/tidy.sh asks for clang-tidy, scripts/bench.sh for GNU time and
# python3).
# Runs apt-get as root, or through sudo for other users.
set -euo pipefail

packages=(
  g++ clang clang-format cmake ninja-build pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  nlohmann-json3-dev fonts-dejavu-core fonts-droid-fallback fonts-symbola fonttools
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xdotool imagemagick emscripten nodejs
  dpkg-dev file appstream desktop-file-utils time libclang-rt-14-dev
)
what="all build and test packages are installed"
if [ $# -gt 0 ]; then
  packages=("$@")
  what="installed already: $*"
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: $what"
  exit 0
fi

if ! command -v apt-get >/dev/null 2>&1; then
  echo "setup: these packages are missing and there is no apt-get to install them:" >&2
  echo "  ${missing[*]}" >&2
  exit 1
fi

sudo=()
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then
    sudo=(sudo)
  else
    echo "setup: installing packages needs root; run as root or install sudo. Missing:" >&2
    echo "  ${missing[*]}" >&2
    exit 1
  fi
fi

echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -q
"${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
echo "setup: done"
