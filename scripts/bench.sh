#!/usr/bin/env bash
# Compares the game's speed and memory with an earlier commit, and prints a markdown table.
# Usage: scripts/bench.sh [BASE]
#   BASE: a commit or any ref; by default 83b35c8, the last commit before the performance work.
# Builds BASE (exported into a temporary folder) and the working tree as it is, both in Release
# without the tests, then runs both sides in turn on one core and prints each figure of both
# with the ratio current/base. Progress goes to stderr and the table to stdout; the temporary
# folder (sources, builds, settings) is removed at exit, and nothing is written in the clone.
# Like is compared with like: the benchmarks run are those both sides have, on one screen size
# (1080x1920, or the base's headless one when its benchmarks cannot be told another), and a base
# that cannot be run so is refused ("cannot compare: ...", exit 2).
# Environment:
#   BENCH_CORE=N    the core the measured programs run on (default: the last one)
#   BENCH_JOBS=N    parallel build jobs (default 4)
#   BENCH_ROUNDS=N  rounds of the games and benchmarks, taking the best (default 5)
#   BENCH_QUICK=1   skip the 10,000-game memory run (about 45 s a side)
set -Eeuo pipefail
cd "$(dirname "$0")/.."
repo=$(pwd)
trap 'echo "bench: stopped, line $LINENO failed" >&2' ERR

base_ref=${1:-83b35c8}
jobs=${BENCH_JOBS:-4}
rounds=${BENCH_ROUNDS:-5}
quick=${BENCH_QUICK:-0}
# The last core this shell may use, unless told.
core=${BENCH_CORE:-$(taskset -pc $$ | sed 's/.*: //; s/.*[,-]//')}
# Xvfb and the tools that watch the window run beside the measured core, not on it.
helper_core=$((core > 0 ? core - 1 : core + 1))
window_runs=5

say() { echo "bench: $*" >&2; }

bash scripts/setup.sh >&2
bash scripts/setup.sh time python3 >&2

base_id=$(git rev-parse --verify --quiet "${base_ref}^{commit}") ||
  { say "no commit named '$base_ref'"; exit 2; }
current_id=$(git rev-parse HEAD)
dirty=""
[ -z "$(git status --porcelain)" ] || dirty=" with uncommitted changes"
taskset -c "$core" true 2>/dev/null || { say "core $core is not available to this shell"; exit 2; }
taskset -c "$helper_core" true 2>/dev/null || helper_core=$core

tmp=$(mktemp -d "${TMPDIR:-/tmp}/vorandel-bench.XXXXXX")
xvfb_pid=""
cleanup() {
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$tmp"
}
trap cleanup EXIT
trap 'exit 130' INT TERM
results=$tmp/results
mkdir -p "$results" "$tmp/base-src"

# ---- Build --------------------------------------------------------------------------------

git archive --format=tar "$base_id" | tar -x -C "$tmp/base-src"
# A base whose benchmarks' harness (bench/bench_game.h) does not read VORANDEL_BENCH_SCREEN gets
# the current one, which needs nothing the base lacks; one from before that harness keeps its own.
if [ -f "$tmp/base-src/bench/bench_game.h" ] &&
  ! grep -q VORANDEL_BENCH_SCREEN "$tmp/base-src/bench/bench_game.h"; then
  cp bench/bench_game.h "$tmp/base-src/bench/bench_game.h"
fi
declare -A source_dir=([base]="$tmp/base-src" [current]="$repo")

build() {
  local side=$1 log=$tmp/build-$1.log
  say "building $side in Release"
  if ! { cmake -S "${source_dir[$side]}" -B "$tmp/build-$side" -G Ninja \
    -DCMAKE_BUILD_TYPE=Release -DVORANDEL_TESTS=OFF -DVORANDEL_BENCH=ON &&
    cmake --build "$tmp/build-$side" -j "$jobs"; } >"$log" 2>&1; then
    tail -n 30 "$log" >&2
    say "the $side build failed"
    exit 1
  fi
}
build base
build current

# Each side keeps its settings and the benchmarks' files in folders of its own.
run() {
  local side=$1
  shift
  mkdir -p "$tmp/home-$side"
  TMPDIR="$tmp/home-$side" SDL_AUDIODRIVER=dummy taskset -c "$core" "$@"
}

# The sides in turn, the first one alternating from round to round so that drift evens out.
sides_for_round() { if (($1 % 2)); then echo base current; else echo current base; fi; }

# ---- What the benchmarks run on ------------------------------------------------------------

# Like is compared with like: only the benchmarks both sides have run, on one screen size on both
# sides. A harness that reads VORANDEL_BENCH_SCREEN is told 1080x1920; one from before it makes
# its games on its engine's headless default, the size of the program's headless screenshot,
# and the other side is told that size.
bench_filter='^(BM_LegalMoveEvaluation|BM_IdleFrame|BM_BusyFrame.*|BM_DrawGameOffscreen|BM_DrawTokenWalkOffscreen/1|BM_ResumeRoutines/10000)$'
cannot_compare() {
  say "cannot compare: $*"
  exit 2
}
# The names of the benchmarks of side $1 that the table shows, one a line, sorted.
bench_names() {
  local bench=$tmp/build-$1/vorandel_bench
  [ -x "$bench" ] || return 0
  run "$1" "$bench" --benchmark_list_tests=true --benchmark_filter="$bench_filter" | sort
}
# The size of side $1's headless screen, WIDTHxHEIGHT, read from a headless screenshot.
headless_size() {
  local shot=$tmp/headless-$1.png
  run "$1" "$tmp/build-$1/vorandel" --headless --screenshot "$shot" --settings-dir "$tmp/home-$1" \
    >/dev/null 2>&1 || return 1
  python3 - "$shot" <<'EOF'
import struct, sys
head = open(sys.argv[1], "rb").read(24)
if head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
    sys.exit(1)
print("%dx%d" % struct.unpack(">II", head[16:24]))
EOF
}
declare -A names reads_screen
for side in base current; do
  names[$side]=$(bench_names "$side")
  reads_screen[$side]=0
  if grep -rqs VORANDEL_BENCH_SCREEN "${source_dir[$side]}/bench"; then reads_screen[$side]=1; fi
done
common=$(comm -12 <(echo "${names[base]}") <(echo "${names[current]}") | sed '/^$/d')
only_base=$(comm -23 <(echo "${names[base]}") <(echo "${names[current]}") | sed '/^$/d')
only_current=$(comm -13 <(echo "${names[base]}") <(echo "${names[current]}") | sed '/^$/d')
bench_screen=1080x1920
screen_how="both sides told it"
if [ -n "$common" ] && ((reads_screen[base] + reads_screen[current] < 2)); then
  declare -A default_size
  for side in base current; do
    ((reads_screen[$side])) && continue
    default_size[$side]=$(headless_size "$side") ||
      cannot_compare "the $side's benchmarks make their games on its engine's headless screen," \
        "whose size its program does not show (no headless --screenshot)"
  done
  if ((reads_screen[base] + reads_screen[current] == 0)); then
    [ "${default_size[base]}" = "${default_size[current]}" ] ||
      cannot_compare "the benchmarks cannot be told a screen size, and the sides' headless" \
        "screens differ (base ${default_size[base]}, current ${default_size[current]})"
    bench_screen=${default_size[base]}
    screen_how="both sides' headless default"
  else
    for side in base current; do
      if ((!reads_screen[$side])); then
        bench_screen=${default_size[$side]}
        screen_how="the $side's headless default, which its benchmarks cannot be told otherwise"
      fi
    done
  fi
fi
[ -z "$common" ] || say "benchmarks on a $bench_screen screen ($screen_how)"
left_out="$only_base $only_current"
[ -z "$only_base$only_current" ] || say "left out, as one side lacks them:${left_out//[[:space:]]/ }"

# ---- Simulated games ----------------------------------------------------------------------

# A side whose --simulate plays on the table plays the same games through the whole scene with
# --scene; one from before the table has no --scene, and its --simulate is the scene already.
declare -A scene=([base]=0 [current]=0)
for side in base current; do
  if "$tmp/build-$side/vorandel" --help 2>/dev/null | grep -q -- '--scene'; then scene[$side]=1; fi
done
simulations=("4 local" "2 local" "4 cpu" "2 cpu")
for ((r = 1; r <= rounds; r++)); do
  say "simulated games, round $r of $rounds"
  for sim in "${simulations[@]}"; do
    read -r players mode <<<"$sim"
    for side in $(sides_for_round "$r"); do
      simulate=("$tmp/build-$side/vorandel" --simulate 2000 --players "$players" --mode "$mode"
        --seed 7 --settings-dir "$tmp/home-$side")
      run "$side" "${simulate[@]}" >"$results/sim-$side-$players-$mode-$r.txt"
      if ((scene[$side])); then
        run "$side" "${simulate[@]}" --scene >"$results/scene-$side-$players-$mode-$r.txt"
      else
        cp "$results/sim-$side-$players-$mode-$r.txt" "$results/scene-$side-$players-$mode-$r.txt"
      fi
    done
  done
done

# ---- Benchmarks ---------------------------------------------------------------------------

# Exactly the names both sides have.
common_filter="^($(echo "$common" | paste -sd '|'))\$"
for ((r = 1; r <= rounds; r++)); do
  [ -n "$common" ] || break
  say "benchmarks, round $r of $rounds"
  for side in $(sides_for_round "$r"); do
    VORANDEL_BENCH_SCREEN=$bench_screen run "$side" "$tmp/build-$side/vorandel_bench" \
      --benchmark_filter="$common_filter" --benchmark_format=json >"$results/bench-$side-$r.json"
  done
done

# ---- Peak memory --------------------------------------------------------------------------

memory_games=(100)
[ "$quick" = 1 ] || memory_games+=(10000)
for games in "${memory_games[@]}"; do
  say "peak memory of $games games"
  for side in base current; do
    run "$side" /usr/bin/time -f %M -o "$results/mem-$side-$games.txt" \
      "$tmp/build-$side/vorandel" --simulate "$games" --players 4 --seed 7 \
      --settings-dir "$tmp/home-$side" >"$results/mem-sim-$side-$games.txt"
  done
done

# ---- Start to first frame under Xvfb ------------------------------------------------------

# A screen on which the game's default window (88% of the usable height, 9:16) is 1080x1920;
# its root is black, so that a window not yet drawn reads as one flat colour.
say "start to first frame in a window, $window_runs runs a side"
taskset -c "$helper_core" Xvfb -displayfd 3 -screen 0 1200x2182x24 -br -nolisten tcp \
  3>"$tmp/display" 2>"$tmp/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$tmp/display" ] && break
  sleep 0.1
done
[ -s "$tmp/display" ] || { cat "$tmp/xvfb.log" >&2; say "Xvfb did not start"; exit 1; }
display=:$(head -n 1 "$tmp/display")

DISPLAY=$display taskset -c "$helper_core" python3 - "$tmp" "$core" "$window_runs" \
  >"$results/window.json" <<'EOF'
# Times each side from launch to its window being shown, then to its first content: the window
# read back from the X server (libX11 through ctypes, a millisecond a look) until it is no
# longer one flat colour.
import ctypes, ctypes.util, json, os, statistics, subprocess, sys, time

tmp, core, runs = sys.argv[1], sys.argv[2], int(sys.argv[3])
TIMEOUT = 30
VIEWABLE, Z_PIXMAP, ALL_PLANES = 2, 2, 0xFFFFFFFFFFFFFFFF
c_int, c_ulong, c_void_p = ctypes.c_int, ctypes.c_ulong, ctypes.c_void_p

class WindowAttributes(ctypes.Structure):
    _fields_ = [(n, c_int) for n in ("x", "y", "width", "height", "border_width", "depth")] + [
        ("visual", c_void_p), ("root", c_ulong)] + [
        (n, c_int) for n in ("class_", "bit_gravity", "win_gravity", "backing_store")] + [
        ("backing_planes", c_ulong), ("backing_pixel", c_ulong), ("save_under", c_int),
        ("colormap", c_ulong), ("map_installed", c_int), ("map_state", c_int),
        ("all_event_masks", ctypes.c_long), ("your_event_mask", ctypes.c_long),
        ("do_not_propagate_mask", ctypes.c_long), ("override_redirect", c_int),
        ("screen", c_void_p)]

class TextProperty(ctypes.Structure):
    _fields_ = [("value", c_void_p), ("encoding", c_ulong), ("format", c_int),
                ("nitems", c_ulong)]

class Image(ctypes.Structure):  # the leading fields of XImage, all that is read here
    _fields_ = [(n, c_int) for n in ("width", "height", "xoffset", "format")] + [
        ("data", c_void_p)] + [(n, c_int) for n in (
            "byte_order", "bitmap_unit", "bitmap_bit_order", "bitmap_pad", "depth",
            "bytes_per_line", "bits_per_pixel")]

x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
x11.XOpenDisplay.restype = c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XDefaultRootWindow.restype = c_ulong
x11.XDefaultRootWindow.argtypes = [c_void_p]
x11.XQueryTree.argtypes = [c_void_p, c_ulong] + [ctypes.POINTER(c_ulong)] * 2 + [
    ctypes.POINTER(ctypes.POINTER(c_ulong)), ctypes.POINTER(ctypes.c_uint)]
x11.XGetWMName.argtypes = [c_void_p, c_ulong, ctypes.POINTER(TextProperty)]
x11.XGetWindowAttributes.argtypes = [c_void_p, c_ulong, ctypes.POINTER(WindowAttributes)]
x11.XGetImage.restype = ctypes.POINTER(Image)
x11.XGetImage.argtypes = [c_void_p, c_ulong, c_int, c_int, ctypes.c_uint, ctypes.c_uint,
                          c_ulong, c_int]
x11.XDestroyImage.argtypes = [ctypes.POINTER(Image)]
x11.XFree.argtypes = [c_void_p]
# A window that goes away while it is looked at is an error to let pass, not to exit on.
ignore_errors = ctypes.CFUNCTYPE(c_int, c_void_p, c_void_p)(lambda display, error: 0)
x11.XSetErrorHandler(ignore_errors)
display = x11.XOpenDisplay(None)
if not display:
    sys.exit("bench: cannot open the X display")

def attributes(window):
    got = WindowAttributes()
    return got if x11.XGetWindowAttributes(display, window, ctypes.byref(got)) else None

def shown_window():
    root, parent = c_ulong(), c_ulong()
    children, count = ctypes.POINTER(c_ulong)(), ctypes.c_uint()
    if not x11.XQueryTree(display, x11.XDefaultRootWindow(display), ctypes.byref(root),
                          ctypes.byref(parent), ctypes.byref(children), ctypes.byref(count)):
        return None
    found = None
    for window in children[:count.value]:
        name = TextProperty()
        if x11.XGetWMName(display, window, ctypes.byref(name)) and name.value:
            titled = ctypes.string_at(name.value, name.nitems) == b"Vorandel"
            x11.XFree(name.value)
            seen = attributes(window) if titled else None
            if seen and seen.map_state == VIEWABLE:
                found = window
    if children:
        x11.XFree(children)
    return found

def drawn_size(window):
    """The window's size once it shows more than one flat colour; else None."""
    seen = attributes(window)
    if not seen:
        return None
    image = x11.XGetImage(display, window, 0, 0, seen.width, seen.height, ALL_PLANES, Z_PIXMAP)
    if not image:
        return None
    i = image.contents
    width, height, pixel, line = i.width, i.height, i.bits_per_pixel // 8, i.bytes_per_line
    data = ctypes.string_at(i.data, line * height)
    x11.XDestroyImage(image)
    row = data[: width * pixel]
    flat = row == row[:pixel] * width and all(
        data[y * line : y * line + len(row)] == row for y in range(1, height))
    return None if flat else f"{width}×{height}"

def once(side):
    start = time.monotonic()
    game = subprocess.Popen(["taskset", "-c", core, f"{tmp}/build-{side}/vorandel",
                             "--settings-dir", f"{tmp}/home-{side}"],
                            env=dict(os.environ, SDL_AUDIODRIVER="dummy"),
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        # SDL may open and close a window or two before the one it draws in: each window is
        # timed from when it is first seen shown, and the one that draws counts.
        shown_at = {}
        while True:
            look = time.monotonic()
            if game.poll() is not None or look - start > TIMEOUT:
                return None
            window = shown_window()
            if window:
                shown_at.setdefault(window, look - start)
                size = drawn_size(window)
                if size:
                    break
            time.sleep(0.001)
        # The picture is taken somewhere within the look: count its middle.
        drawn = (look + time.monotonic()) / 2 - start
        return {"shown": shown_at[window], "drawn": drawn, "size": size}
    finally:
        game.terminate()
        try:
            game.wait(10)
        except subprocess.TimeoutExpired:
            game.kill()
            game.wait()

times = {"base": [], "current": []}
for i in range(runs):
    for side in (["base", "current"] if i % 2 == 0 else ["current", "base"]):
        times[side].append(once(side))
result = {}
for side, got in times.items():
    if all(got):
        result[side] = {key: statistics.median(t[key] for t in got) for key in ("shown", "drawn")}
        result[side]["size"] = got[0]["size"]
    else:
        print(f"bench: {side}: the window did not show or draw within {TIMEOUT} s", file=sys.stderr)
json.dump(result, sys.stdout)
EOF
# The CPU a window takes while the menu waits for a player: 10 s after it settled.
say "idle CPU in a window, 10 s a side"
ticks_per_second=$(getconf CLK_TCK)
for side in base current; do
  mkdir -p "$tmp/idle-$side"
  echo "ads=0" >"$tmp/idle-$side/settings.txt"
  DISPLAY=$display SDL_AUDIODRIVER=dummy taskset -c "$core" "$tmp/build-$side/vorandel" \
    --settings-dir "$tmp/idle-$side" >/dev/null 2>&1 &
  game=$!
  sleep 3
  cpu() { awk '{ print $14 + $15 }' "/proc/$game/stat"; }
  before=$(cpu)
  sleep 10
  after=$(cpu)
  kill "$game" 2>/dev/null || true
  wait "$game" 2>/dev/null || true
  echo $(((after - before) * 1000 / ticks_per_second)) >"$results/idle-$side.txt"
done

kill "$xvfb_pid" 2>/dev/null || true
wait "$xvfb_pid" 2>/dev/null || true
xvfb_pid=""

# ---- Size on disk -------------------------------------------------------------------------

for side in base current; do
  prefix=$tmp/install-$side
  cmake --install "$tmp/build-$side" --prefix "$prefix" >/dev/null
  if [ -n "$(find "$prefix" -type f -print -quit 2>/dev/null)" ]; then
    echo "installed $(du -sb "$prefix" | cut -f1)" >"$results/size-$side.txt"
  else
    echo "program $(du -sbc "$tmp/build-$side/vorandel" "${source_dir[$side]}/assets" |
      tail -n 1 | cut -f1)" >"$results/size-$side.txt"
  fi
done

# ---- The table ----------------------------------------------------------------------------

subject() { git log -1 --format=%s "$1"; }
compiler=$(grep -m 1 '^CMAKE_CXX_COMPILER:' "$tmp/build-current/CMakeCache.txt" | cut -d= -f2)
BENCH_MACHINE="$(grep -m 1 '^model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//'), $(grep -c '^processor' /proc/cpuinfo) cores" \
  BENCH_CORE="$core" BENCH_ROUNDS="$rounds" BENCH_QUICK="$quick" BENCH_WINDOW_RUNS="$window_runs" \
  BENCH_BASE="$base_id" BENCH_BASE_SUBJECT="$(subject "$base_id")" \
  BENCH_CURRENT="$current_id$dirty" BENCH_CURRENT_SUBJECT="$(subject "$current_id")" \
  BENCH_COMPILER="$("$compiler" --version | head -n 1)" BENCH_DATE="$(date -u +%Y-%m-%d)" \
  BENCH_SCREEN="${bench_screen/x/×}" BENCH_SCENE_BASE="${scene[base]}" \
  BENCH_SCENE_CURRENT="${scene[current]}" BENCH_SCREEN_HOW="$screen_how" \
  BENCH_ONLY_BASE="$only_base" BENCH_ONLY_CURRENT="$only_current" \
  python3 - "$results" <<'EOF'
import glob, json, os, sys

results = sys.argv[1]
env = os.environ
SIDES = ("base", "current")
SPEED = "games per second:"
rows = []       # measure, base, current, current/base
different = []  # the runs whose games did not play the same on both sides

def number(x):
    return f"{x:.0f}" if x >= 100 else f"{x:.1f}" if x >= 10 else f"{x:.2f}"

def add(measure, values, scale=1.0):
    b, c = values.get("base"), values.get("current")
    cells = [number(v * scale) if v is not None else "n/a" for v in (b, c)]
    rows.append((measure, *cells, f"{c / b:.2f}" if b and c is not None else "n/a"))

def lines(file):
    return open(file).read().splitlines()

def same_games(what, runs_by_side):
    summaries = {tuple(l for l in run if not l.startswith(SPEED))
                 for runs in runs_by_side.values() for run in runs}
    if len(summaries) != 1:
        different.append(what)

# Simulated games per second: as --simulate plays them, then through the whole scene. Both kinds
# on both sides are the same games.
def best_speed(runs):
    return max(float(l.split(":")[1]) for run in runs for l in run if l.startswith(SPEED))

for players, mode in (("4", "local"), ("2", "local"), ("4", "cpu"), ("2", "cpu")):
    runs = {(kind, side): [lines(f) for f in
                           glob.glob(f"{results}/{kind}-{side}-{players}-{mode}-*.txt")]
            for kind in ("sim", "scene") for side in SIDES}
    same_games(f"{players} players, {mode}", runs)
    add(f"games per second, {players} players, {mode} (`--simulate 2000 --seed 7`)",
        {side: best_speed(runs["sim", side]) for side in SIDES})
    add("the same through the whole scene (`--scene`)",
        {side: best_speed(runs["scene", side]) for side in SIDES})

# Benchmarks: the best of the rounds.
benches = {side: {} for side in SIDES}
for side in SIDES:
    for f in glob.glob(f"{results}/bench-{side}-*.json"):
        for b in json.load(open(f))["benchmarks"]:
            benches[side].setdefault(b["name"], []).append(b)

def best_of(side, name, value, best):
    runs = benches[side].get(name)
    return best(value(b) for b in runs) if runs else None

TO_SECONDS = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}

def timed(what, name):
    values = {side: best_of(side, name, lambda b: b["real_time"] * TO_SECONDS[b["time_unit"]],
                            min) for side in SIDES}
    known = [v for v in values.values() if v is not None]
    unit, scale = "ns", 1e9
    if known and min(known) >= 1e-3:
        unit, scale = "ms", 1e3
    elif known and min(known) >= 1e-6:
        unit, scale = "µs", 1e6
    add(f"{what} ({unit + ', ' if known else ''}`{name}`)", values, scale)

timed("one legal-move evaluation", "BM_LegalMoveEvaluation")
timed("an idle frame", "BM_IdleFrame")
busy = sorted({name for side in SIDES for name in benches[side] if name.startswith("BM_BusyFrame")})
for name in busy:
    timed("a busy frame's update", name)
if not busy:
    rows.append(("a busy frame's update (`BM_BusyFrame*`)", "n/a", "n/a", "n/a"))
timed(f"one frame's draw, software, {env['BENCH_SCREEN']}", "BM_DrawGameOffscreen")
timed("a frame's draw while a token walks, over the backdrop, 1080×1920", "BM_DrawTokenWalkOffscreen/1")
add("routines resumed per second, 10,000 waiting (millions, `BM_ResumeRoutines/10000`)",
    {side: best_of(side, "BM_ResumeRoutines/10000", lambda b: b["items_per_second"], max)
     for side in SIDES}, 1e-6)

# Start to first frame in a window.
window = json.load(open(f"{results}/window.json"))
sizes = {side: window[side]["size"] for side in SIDES if side in window}
size = " and ".join(f"{sizes[s]} ({s})" for s in sizes) if len(set(sizes.values())) > 1 else \
    next(iter(sizes.values()), "?")
for key, what in (("shown", "start to window shown"), ("drawn", "start to first frame drawn")):
    add(f"{what}, Xvfb, window {size} (ms, median of {env['BENCH_WINDOW_RUNS']})",
        {side: window[side][key] if side in window else None for side in SIDES}, 1e3)
    if len(set(sizes.values())) > 1:  # windows of two sizes: no ratio
        rows[-1] = (*rows[-1][:3], "n/a")

add("CPU of a window idle on the menu for 10 s, Xvfb (ms)",
    {side: int(lines(f"{results}/idle-{side}.txt")[-1]) / 1e3 for side in SIDES}, 1e3)

# Peak memory.
for games in (100, 10000):
    measure = f"peak memory, `--simulate {games}` (MiB, max RSS)"
    if games == 10000 and env["BENCH_QUICK"] == "1":
        rows.append((measure, "skipped", "skipped", "n/a"))
        continue
    add(measure, {side: int(lines(f"{results}/mem-{side}-{games}.txt")[-1]) / 1024
                  for side in SIDES})
    same_games(f"--simulate {games}",
               {side: [lines(f"{results}/mem-sim-{side}-{games}.txt")] for side in SIDES})

# Size on disk.
sizes = {side: open(f"{results}/size-{side}.txt").read().split() for side in SIDES}
what = {"installed": "installed size (`cmake --install`)",
        "program": "vorandel + assets/ (nothing installs yet)"}
kinds = {kind for kind, _ in sizes.values()}
add(f"{what[kinds.pop()]} (MB)" if len(kinds) == 1 else
    "size on disk (MB): base " + what[sizes["base"][0]] + ", current " + what[sizes["current"][0]],
    {side: int(bytes_) / 1e6 for side, (_, bytes_) in sizes.items()})

base, current = env["BENCH_BASE"], env["BENCH_CURRENT"]
print(f"## Vorandel: {current[:9]} against {base[:9]}")
print()
print(f"- Machine: {env['BENCH_MACHINE']}; every measured run pinned to core {env['BENCH_CORE']} "
      f"(`taskset -c {env['BENCH_CORE']}`)")
print(f"- Base: {base} ({env['BENCH_BASE_SUBJECT']})")
print(f"- Current: {current} ({env['BENCH_CURRENT_SUBJECT']})")
print(f"- Release builds with `-DVORANDEL_TESTS=OFF`, {env['BENCH_COMPILER']}; {env['BENCH_DATE']}")
rounds = int(env["BENCH_ROUNDS"])
print(f"- Games and benchmarks: the best of {rounds} round{'s' if rounds > 1 else ''}, the sides "
      "in turn (other work on the machine only ever slows a run down)")
on_table = {side: env[f"BENCH_SCENE_{side.upper()}"] == "1" for side in SIDES}
plays = {side: "on the table" if on_table[side] else "through the whole scene" for side in SIDES}
if any(b for b in benches.values()):
    print(f"- Benchmarks: the games made on a {env['BENCH_SCREEN']} screen on both sides "
          f"({env['BENCH_SCREEN_HOW']}); only the benchmarks both sides have are run")
left_out = [f"`{n}` ({side} only)" for side in SIDES for n in env[f"BENCH_ONLY_{side.upper()}"].split()]
if left_out:
    print("- Left out, as one side lacks them: " + ", ".join(left_out))
print(f"- `--simulate` plays its games {plays['base']} on the base and {plays['current']} on the "
      "current side" + ("" if all(on_table.values()) else
                        "; a side without `--scene` shows its `--simulate` again on the `--scene` rows"))
print()
print("| Measure | Base | Current | Current/base |")
print("| --- | ---: | ---: | ---: |")
for row in rows:
    print("| " + " | ".join(row) + " |")
print()
if different:
    print("**The games differ** between base and current in: " + "; ".join(different) + ".")
else:
    print("The games play the same: every summary line but the games per second is identical "
          "between base and current, on the table and through the scene, in every run.")
print("Higher is better for games and routines per second, lower for the rest.")
EOF
