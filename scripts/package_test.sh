#!/usr/bin/env bash
# Builds the Debian package from a built build folder (default build/test), checks its desktop
# entry and AppStream metainfo, installs it with apt-get, runs the installed game from another
# folder (--version, and a headless run that must find its sounds and fonts), removes it and
# checks that nothing of it is left. The machine is left as it was: the package, and any
# package that came in only for it, is removed again, also when a step fails.
#   bash scripts/package_test.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build/test}")
started=$SECONDS

say() { echo "package_test: $*"; }
fail() {
  echo "package_test: FAILED: $*" >&2
  exit 1
}
trap 'echo "package_test: FAILED at line $LINENO: $BASH_COMMAND" >&2' ERR

[ -f "$build/CPackConfig.cmake" ] ||
  fail "$build is no configured build folder (cmake -S . -B build/test ... && cmake --build build/test)"
bash scripts/setup.sh dpkg-dev file appstream desktop-file-utils

as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
apt_get() { DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get -q "$@"; }
installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }
installed_packages() { dpkg-query -W -f='${db:Status-Abbrev} ${Package}\n' | awk '$1 == "ii" { print $2 }' | sort; }

if installed vorandel; then
  say "vorandel $(dpkg-query -W -f='${Version}' vorandel) is installed already: removing it first"
  apt_get remove -y vorandel >/dev/null
fi

work=$(mktemp -d)
chmod 755 "$work"  # apt reads the package as its own user
installed_packages >"$work/before"
# On any exit: the package and whatever came in with it go again, and the work folder too.
cleanup() {
  if installed vorandel; then
    say "removing vorandel after a failed step"
    apt_get remove -y vorandel >/dev/null || true
  fi
  if [ -f "$work/before" ]; then
    local added=()
    mapfile -t added < <(installed_packages | comm -13 "$work/before" -)
    if [ ${#added[@]} -gt 0 ]; then
      say "removing what came in with it: ${added[*]}"
      apt_get remove -y "${added[@]}" >/dev/null || true
    fi
  fi
  rm -rf "$work"
}
trap cleanup EXIT

say "building the package from $build"
cmake --build "$build" --target vorandel vorandel_desktop_icons vorandel_man_page >/dev/null
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/package" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log" >&2; fail "cpack"; }
debs=("$work"/package/vorandel_*.deb)
if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then fail "cpack made no single vorandel_*.deb"; fi
deb=${debs[0]}
say "$(basename "$deb"): $(du -k "$deb" | cut -f1) kB, depends on $(dpkg-deb -f "$deb" Depends)"
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "the package's section is not games"

# The files as the package holds them.
mkdir "$work/contents"
dpkg-deb -x "$deb" "$work/contents"
id=io.github.vorandel.Vorandel
appstreamcli validate --no-net "$work/contents/usr/share/metainfo/$id.metainfo.xml" ||
  fail "appstreamcli validate"
desktop-file-validate "$work/contents/usr/share/applications/$id.desktop" ||
  fail "desktop-file-validate"
file "$work/contents/usr/bin/vorandel" | grep -q ", stripped" || fail "the program is not stripped"

say "installing it"
apt_get install -y "$deb" >"$work/install.log" 2>&1 || { cat "$work/install.log" >&2; fail "apt-get install"; }
installed vorandel || fail "vorandel is not installed after apt-get install"
program=/usr/bin/vorandel
[ "$(command -v vorandel)" = "$program" ] || fail "vorandel on the PATH is not $program"
share=/usr/share/vorandel
for f in "$share/assets/sounds/click.wav" "$share/assets/fonts/DejaVuSans.ttf" \
  "/usr/share/applications/$id.desktop" "/usr/share/metainfo/$id.metainfo.xml" \
  "/usr/share/icons/hicolor/scalable/apps/$id.svg" "/usr/share/icons/hicolor/48x48/apps/$id.png"; do
  [ -f "$f" ] || fail "$f is not installed"
done
if ! grep -qs "path-exclude.*/usr/share/man" /etc/dpkg/dpkg.cfg.d/*; then
  [ -f /usr/share/man/man6/vorandel.6.gz ] || fail "the manual is not installed"
fi
broken=$(find -L "$share" -type l)
[ -z "$broken" ] || fail "links that lead nowhere: $broken"

# Run from a folder of its own, so that nothing is found through the current folder.
mkdir "$work/run" "$work/settings"
cd "$work/run"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
[ "$("$program" --version)" = "vorandel $version" ] || fail "$program --version does not say vorandel $version"
echo "ads=0" >"$work/settings/settings.txt"
printf 'wait 1\ntap Canvas/Main_Menu/Local\nwait 1\n' >"$work/run/start.txt"
code=0
"$program" --headless --verbose --settings-dir "$work/settings" --script "$work/run/start.txt" \
  --screenshot "$work/run/shot.png" >"$work/run/out" 2>"$work/run/err" || code=$?
[ "$code" -eq 0 ] || { cat "$work/run/err" >&2; fail "the headless run exited with $code"; }
grep -qxF "assets: '$share/assets'" "$work/run/err" ||
  { cat "$work/run/err" >&2; fail "the game does not load its files from $share/assets"; }
grep -qE "^sounds: all [0-9]+ found in '$share/assets/sounds'$" "$work/run/err" ||
  { cat "$work/run/err" >&2; fail "the game did not say that it found its sounds"; }
if grep -E "missing sound|cannot load sound|no font found|cannot open font|cannot open fallback font" \
  "$work/run/err" >&2; then
  fail "the installed game misses a sound or a font"
fi
[ "$(stat -c %s "$work/run/shot.png")" -gt 10000 ] || fail "the screenshot is missing or empty"
say "the installed game runs and finds its sounds and fonts"
cd /

say "removing it"
apt_get remove -y vorandel >"$work/remove.log" 2>&1 || { cat "$work/remove.log" >&2; fail "apt-get remove"; }
! installed vorandel || fail "vorandel is still installed"
for f in "$program" "$share" "/usr/share/applications/$id.desktop" \
  "/usr/share/metainfo/$id.metainfo.xml" "/usr/share/icons/hicolor/scalable/apps/$id.svg" \
  /usr/share/man/man6/vorandel.6.gz; do
  [ ! -e "$f" ] || fail "$f is still there after apt-get remove"
done
say "passed in $((SECONDS - started)) s"
