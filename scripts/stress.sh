#!/usr/bin/env bash
# The game under stress, in the sanitizer build (AddressSanitizer and UndefinedBehaviorSanitizer):
# random events on the real scene with the game's checks after each (the monkey), whole simulated
# games with the rules' invariants checked after every move, and a run of each fuzzer.
#
#   bash scripts/stress.sh [BUILD]          what CI runs: 200,000 events, 20,000 games, 20 s a fuzzer
#   bash scripts/stress.sh --long [BUILD]   1,000,000 events, 100,000 games, 8 minutes a fuzzer
#                                           on every core
#
# BUILD is the sanitizer build of the game with its fuzzers that scripts/test.sh makes (default
# build/sanitize). The monkey's and the simulator's runs are spread over every core (JOBS=N: N at
# a time). At the end it prints the figures: events, games, fuzz cases, failures and the largest
# resident memory of any run of the game.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=${JOBS:-$(nproc)}
events=200000 games=20000 fuzz=(20)
if [[ ${1:-} == --long ]]; then
  events=1000000 games=100000 fuzz=(480 --jobs "$jobs")
  shift
fi
build=${1:-build/sanitize}
bash scripts/setup.sh time
if [[ ! -x $build/vorandel ]] || ! grep -q "^VORANDEL_FUZZ:BOOL=ON" "$build/CMakeCache.txt"; then
  echo "stress: $build is no sanitizer build with fuzzers; bash scripts/test.sh makes one" >&2
  exit 2
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/vorandel-stress.XXXXXX")
trap 'rm -rf "$work"' EXIT
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

# One run of the game: its output in NAME.out, its errors in NAME.err, its peak memory in KiB in
# NAME.rss, and NAME.failed when it did not exit 0.
run() {
  local name=$1
  shift
  if ! /usr/bin/time -o "$work/$name.rss" -f %M "$build/vorandel" "$@" \
    >"$work/$name.out" 2>"$work/$name.err"; then
    touch "$work/$name.failed"
  fi
}
export -f run
export build work

# The monkey: runs of 25,000 events, each of its own seed, so that every run reaches deep into
# games and menus and the seeds spread over the scene's states.
chunk=25000
runs=$(((events + chunk - 1) / chunk))
echo "== monkey: $events events in $runs runs"
for ((i = 0; i < runs; ++i)); do
  n=$((i == runs - 1 ? events - i * chunk : chunk))
  echo "monkey-$i --headless --monkey $n --seed $((1000 + i))"
done | xargs -P "$jobs" -L 1 bash -c 'run "$@"' _

# The simulator through the whole scene (the walks, the routines, the taps): every mode and
# table size, in runs of 2,500 games.
chunk=2500
runs=$(((games + chunk - 1) / chunk))
tables=("--mode local --players 2" "--mode local --players 3" "--mode local --players 4"
  "--mode cpu --players 2" "--mode cpu --players 4")
echo "== simulator: $games games in $runs runs"
for ((i = 0; i < runs; ++i)); do
  n=$((i == runs - 1 ? games - i * chunk : chunk))
  echo "simulate-$i --simulate $n --scene ${tables[i % ${#tables[@]}]} --seed $((2000 + i))"
done | xargs -P "$jobs" -L 1 bash -c 'run "$@"' _

echo "== fuzzers: ${fuzz[0]} s each"
fuzz_failed=0
bash scripts/fuzz.sh --build "$build" "${fuzz[@]}" | tee "$work/fuzz.out" || fuzz_failed=1

failures=0
for failed in "$work"/*.failed; do
  [[ -e $failed ]] || continue
  name=$(basename "$failed" .failed)
  echo "stress: $name failed:" >&2
  tail -n 30 "$work/$name.err" >&2
  failures=$((failures + 1))
done
monkey_events=$(cat "$work"/monkey-*.out | sed -n 's/^monkey: \([0-9]*\) events.*/\1/p' |
  awk '{ s += $1 } END { print s + 0 }')
simulated=$(cat "$work"/simulate-*.out | sed -n 's/^games: \([0-9]*\).*/\1/p' |
  awk '{ s += $1 } END { print s + 0 }')
peak=$(cat "$work"/*.rss | grep -E '^[0-9]+$' | sort -n | tail -1)
fuzz_cases=$(awk '$1 ~ /^(script|options|settings|saved_game)$/ { s += $2 } END { print s + 0 }' \
  "$work/fuzz.out")
failures=$((failures + fuzz_failed))
echo "stress: $monkey_events monkey events, $simulated games, $fuzz_cases fuzz cases," \
  "$failures failures; the largest run peaked at $((peak / 1024)) MiB"
((failures == 0))
