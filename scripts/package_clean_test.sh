#!/usr/bin/env bash
# The Debian package on a clean Debian 12: a minimal bookworm made with debootstrap (kept in
# ~/.cache/vorandel, a pristine copy; each run works on a fresh copy of it), the package installed
# there with apt-get from the package file alone, so that apt must find every library it needs,
# and the game started headless from another folder, finding its sounds and fonts.
#   bash scripts/package_clean_test.sh [BUILD_DIR]     (default build/test; needs root)
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build/test}")
started=$SECONDS
say() { echo "package_clean_test: $*"; }
fail() {
  echo "package_clean_test: FAILED: $*" >&2
  exit 1
}
[ "$(id -u)" -eq 0 ] || fail "debootstrap and chroot need root"
[ -f "$build/CPackConfig.cmake" ] || fail "$build is no configured build folder"
bash scripts/setup.sh debootstrap

cache=${XDG_CACHE_HOME:-$HOME/.cache}/vorandel/debian-12-minbase
if [ ! -f "$cache/.complete" ]; then
  say "making a minimal Debian 12 in $cache"
  rm -rf "$cache"
  mkdir -p "$(dirname "$cache")"
  debootstrap --variant=minbase bookworm "$cache" http://deb.debian.org/debian >"$cache.log" 2>&1 ||
    { tail -20 "$cache.log" >&2; fail "debootstrap"; }
  touch "$cache/.complete"
fi

work=$(mktemp -d)
root=$work/root
cleanup() {
  mountpoint -q "$root/proc" && umount "$root/proc"
  rm -rf "$work"
}
trap cleanup EXIT

cmake --build "$build" --target vorandel vorandel_desktop_icons vorandel_man_page >/dev/null
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/package" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log" >&2; fail "cpack"; }
debs=("$work"/package/vorandel_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "cpack made no single vorandel_*.deb"

cp -a "$cache" "$root"
cp "${debs[0]}" "$root/tmp/vorandel.deb"
cp /etc/resolv.conf "$root/etc/resolv.conf"
mount -t proc proc "$root/proc"  # the game finds its own folder through /proc/self/exe

say "installing $(basename "${debs[0]}") on a clean Debian 12"
chroot "$root" /bin/sh -c 'export DEBIAN_FRONTEND=noninteractive
  apt-get update -q && apt-get install -y -q /tmp/vorandel.deb' >"$work/install.log" 2>&1 ||
  { tail -30 "$work/install.log" >&2; fail "apt-get install on a clean Debian 12"; }
say "$(grep -c '^Setting up' "$work/install.log") packages set up"

mkdir -p "$root/tmp/run"
printf 'tap Canvas/Main_Menu/Local\ntap Canvas/Local_Mode/Start\nwait 1\n' >"$root/tmp/run/start.txt"
chroot "$root" /bin/sh -c 'cd /tmp/run && vorandel --version &&
  vorandel --headless --verbose --script start.txt --screenshot shot.png' \
  >"$work/run.log" 2>&1 || { cat "$work/run.log" >&2; fail "the game did not run"; }
grep -qE "^sounds: all [0-9]+ found in '/usr/share/vorandel/assets/sounds'$" "$work/run.log" ||
  { cat "$work/run.log" >&2; fail "the game did not find its sounds"; }
if grep -E "missing sound|no font found|cannot open" "$work/run.log" >&2; then
  fail "the game misses a sound or a font"
fi
[ "$(stat -c %s "$root/tmp/run/shot.png")" -gt 10000 ] || fail "no picture of the game"
say "$(head -1 "$work/run.log") installed and ran on a clean Debian 12 in $((SECONDS - started)) s"
