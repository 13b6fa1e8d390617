#!/usr/bin/env bash
# Renders every screen of the game headless into docs/screenshots/NAME-WxH.png, at a small phone
# (360x800), a large one (1080x1920) and a landscape screen (1280x720). Each screen is the end of
# a script in scripts/screens/NAME.txt, played from fresh settings with the ads off (a script
# with the line "# ads on" keeps them) and a fixed seed, so the pictures come out the same each
# time. A script with the line "# also in Spanish" is rendered again in Spanish, as
# NAME-es-WxH.png. Builds the game first when build/test has none; BUILD_DIR names another build.
# Arguments, if any, are the names of the screens to render (e.g. menu board-4p).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build/test}
game=$build/vorandel
if [ ! -x "$game" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$build" -j 6 --target vorandel
fi

out=docs/screenshots
mkdir -p "$out"
sizes=(360x800 1080x1920 1280x720)
if [ $# -gt 0 ]; then
  scripts=()
  for name in "$@"; do scripts+=("scripts/screens/$name.txt"); done
else
  scripts=(scripts/screens/*.txt)
fi

settings=$(mktemp -d)
trap 'rm -rf "$settings"' EXIT
# One screen at one size: render SCRIPT SIZE OUT [LANGUAGE-SETTING]
render() {
  local script=$1 size=$2 picture=$3 language=${4:-}
  rm -f "$settings"/game.save*  # each screen from a fresh start: no game kept from the last
  printf 'vorandel-settings 1\n' >"$settings/settings.txt"
  grep -qx '# ads on' "$script" || printf 'ads=0\n' >>"$settings/settings.txt"
  [ -n "$language" ] && printf 'Language="%s"\n' "$language" >>"$settings/settings.txt"
  if ! "$game" --headless --seed 1 --settings-dir "$settings" --size "$size" --script "$script" \
    --screenshot "$picture" >/dev/null 2>"$settings/log"; then
    echo "screenshots: $script at $size failed:" >&2
    tail -5 "$settings/log" >&2
    exit 1
  fi
}

count=0
for script in "${scripts[@]}"; do
  name=$(basename "$script" .txt)
  for size in "${sizes[@]}"; do
    render "$script" "$size" "$out/$name-$size.png"
    count=$((count + 1))
    if grep -qx '# also in Spanish' "$script"; then
      render "$script" "$size" "$out/$name-es-$size.png" es
      count=$((count + 1))
    fi
  done
  echo "$name"
done
# The symbols screen as a deuteranope sees it (Machado, Oliveira and Fernandes 2009, full
# severity, in linear RGB), to show that each colour's tokens are told apart by their shape.
if [[ " ${scripts[*]} " == *" scripts/screens/symbols.txt "* ]] && command -v convert >/dev/null; then
  convert "$out/symbols-360x800.png" -colorspace RGB -color-matrix \
    '0.367322 0.860646 -0.227968  0.280085 0.672501 0.047413  -0.011820 0.042940 0.968881' \
    -colorspace sRGB "$out/symbols-deuteranopia-360x800.png"
fi
echo "screenshots: $count pictures at ${sizes[*]} in $out/"
