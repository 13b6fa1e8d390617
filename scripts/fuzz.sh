#!/usr/bin/env bash
# Builds the fuzzers of fuzz/ (clang's libFuzzer, everything under AddressSanitizer and
# UndefinedBehaviorSanitizer) in build/fuzz and runs each on a copy of its seed corpus, so the
# committed corpus never grows from a run. Prints what each run did and exits non-zero when any
# input crashed, hung or ran out of memory, leaving that input in build/fuzz/crashes/.
#
#   scripts/fuzz.sh [SECONDS]         each fuzzer for SECONDS (default 30)
#   scripts/fuzz.sh --long            each for 20 minutes
#   scripts/fuzz.sh --jobs N ...      N processes a fuzzer, on a machine with cores to spare
#   scripts/fuzz.sh --only NAME ...   one fuzzer: script, options, settings, saved_game or table
#   scripts/fuzz.sh --build DIR ...   in another fuzz build (CI's sanitizer build, which has the
#                                     tests too); made like build/fuzz when it is not there yet
#
# A crash is replayed by passing its file: build/fuzz/saved_game_fuzzer build/fuzz/crashes/...
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=30
jobs=1
only=""
build=build/fuzz
while [ $# -gt 0 ]; do
  case "$1" in
    --long) seconds=1200 ;;
    --jobs) jobs="$2"; shift ;;
    --only) only="$2"; shift ;;
    --build) build="$2"; shift ;;
    [0-9]*) seconds="$1" ;;
    *) echo "usage: scripts/fuzz.sh [SECONDS | --long] [--jobs N] [--only NAME] [--build DIR]" >&2; exit 2 ;;
  esac
  shift
done

bash scripts/setup.sh clang libclang-rt-14-dev cmake ninja-build
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVORANDEL_FUZZ=ON -DVORANDEL_TESTS=OFF -DVORANDEL_BENCH=OFF -DVORANDEL_WERROR=ON >/dev/null
fi
grep -q "^VORANDEL_FUZZ:BOOL=ON" "$build/CMakeCache.txt" ||
  { echo "fuzz: $build is not a fuzz build (-DVORANDEL_FUZZ=ON)" >&2; exit 2; }
cmake --build "$build" -j "${JOBS:-$(($(nproc) < 6 ? $(nproc) : 6))}" \
  --target script_fuzzer options_fuzzer settings_fuzzer saved_game_fuzzer table_fuzzer

# The longest input worth trying for each: a script or settings file of a few screens, a long
# command line, a saved game with room to spare (one is about 7 kB), a table and its commands.
declare -A max_len=([script]=4096 [options]=1024 [settings]=4096 [saved_game]=16384 [table]=4096)
names=(script options settings saved_game table)
[ -n "$only" ] && names=("$only")

build=$(realpath "$build")
crashes=$build/crashes
mkdir -p "$crashes"
failed=0
printf '%-11s %10s %8s %10s %10s %8s %8s\n' fuzzer cases exec/s "new units" coverage "rss MB" crashes
for name in "${names[@]}"; do
  [ -n "${max_len[$name]:-}" ] || { echo "fuzz: no fuzzer named $name" >&2; exit 2; }
  scratch=$build/runs/$name
  rm -rf "$scratch"
  mkdir -p "$scratch/corpus"
  cp fuzz/corpus/"$name"/* "$scratch/corpus/"
  flags=(-dict="$PWD/fuzz/$name.dict" -max_len="${max_len[$name]}" -rss_limit_mb=2048 -timeout=10
         -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$crashes/$name-")
  [ "$jobs" -gt 1 ] && flags+=(-jobs="$jobs" -workers="$jobs")
  before=$(ls "$crashes" | grep -c "^$name-" || true)
  status=0
  (cd "$scratch" && "$build/${name}_fuzzer" "${flags[@]}" corpus >log 2>&1) || status=$?
  # With several jobs each writes fuzz-N.log; their figures are added up (RSS: the most).
  logs=("$scratch/log")
  [ "$jobs" -gt 1 ] && logs=("$scratch"/fuzz-*.log)
  figure() { grep -h "^stat::$1:" "${logs[@]}" | awk '{print $2}' || true; }
  cases=$(figure number_of_executed_units | awk '{s += $1} END {print s + 0}')
  rate=$(figure average_exec_per_sec | awk '{s += $1} END {print s + 0}')
  added=$(figure new_units_added | awk '{s += $1} END {print s + 0}')
  rss=$(figure peak_rss_mb | awk '$1 > m {m = $1} END {print m + 0}')
  cov_start=$(cat "${logs[@]}" | grep -o 'INITED cov: [0-9]*' | awk '{print $3}' | sort -n | tail -1 || true)
  cov_end=$(cat "${logs[@]}" | grep -o 'cov: [0-9]*' | awk '{print $2}' | sort -n | tail -1 || true)
  found=$(($(ls "$crashes" | grep -c "^$name-" || true) - before))
  printf '%-11s %10s %8s %10s %10s %8s %8s\n' "$name" "$cases" "$rate" "$added" \
    "${cov_start:-?}->${cov_end:-?}" "$rss" "$found"
  if [ "$status" -ne 0 ] || [ "$found" -gt 0 ]; then
    failed=1
    echo "fuzz: $name failed (exit $status); its log: $scratch/log" >&2
    # What went wrong, and where in the game's code.
    grep -h -E "==ERROR|ERROR: libFuzzer|fuzzer check failed|runtime error|#[0-9]+ .* $PWD/(src|fuzz)/" \
      "${logs[@]}" | head -20 >&2 || true
    ls -t "$crashes" | grep "^$name-" | head -5 | sed "s|^|  input: $crashes/|" >&2
  fi
done
exit "$failed"
