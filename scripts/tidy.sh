#!/usr/bin/env bash
# Runs clang-tidy, with the checks of .clang-tidy, over every source file in src/ in parallel,
# prints each finding once and fails when there is any.
# Usage: scripts/tidy.sh [BUILD_DIR]  (a build with compile_commands.json; by default build/tidy,
# configured here with clang and without tests; it needs no compiling)
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh clang clang-tidy
build=${1:-build/tidy}
jobs=$(nproc)

if [ ! -f "$build/compile_commands.json" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DVORANDEL_TESTS=OFF \
    -DVORANDEL_BENCH=OFF >/dev/null
fi

out=$(mktemp)
trap 'rm -f "$out"' EXIT
status=0
echo "tidy: clang-tidy over src/ with $build/compile_commands.json, $jobs at a time"
if command -v run-clang-tidy >/dev/null 2>&1; then
  run-clang-tidy -p "$build" -j "$jobs" -quiet "$PWD/src/" >"$out" 2>&1 || status=$?
else
  find src -name '*.cpp' -print0 |
    xargs -0 -P "$jobs" -n 1 clang-tidy -p "$build" --quiet >"$out" 2>&1 || status=$?
fi

# A header's finding comes once for every file that includes it: keep one of each, with paths
# relative to the tree and without colours.
findings=$(sed -e 's/\x1b\[[0-9;]*m//g' -e "s|^$PWD/||" "$out" |
  grep -E '^[^ ]+:[0-9]+:[0-9]+: (warning|error): ' | sort -u -t: -k1,1 -k2,2n -k3,3n -k4 || true)
if [ -n "$findings" ]; then
  echo "$findings"
  echo "tidy: $(echo "$findings" | wc -l) findings"
  exit 1
fi
if [ "$status" -ne 0 ]; then
  cat "$out"
  echo "tidy: clang-tidy failed (exit code $status)" >&2
  exit 1
fi
echo "tidy: no findings"
