#!/usr/bin/env bash
# scripts/test.sh's options: the stages each choice runs (through --dry-run, so nothing is built
# or installed), and the options it refuses. Each case: the environment and arguments, the exit
# code, and a pattern its output must match.
set -uo pipefail
script="$(cd "$(dirname "$0")/../.." && pwd)/scripts/test.sh"
all="format configure build test package sanitize-build sanitize stress table-wasm server web"

cases=(
  "--list|0|^  sanitize-build +builds the sanitizer build"
  "--help|0|^usage: scripts/test.sh"
  "--dry-run|0|^test: would run $all \(JOBS=[0-9]+\)$"
  "--quick --dry-run|0|^test: would run format configure build quick "
  "--only sanitize --dry-run|0|^test: would run sanitize-build sanitize "
  "--only stress --dry-run|0|^test: would run sanitize-build stress "
  "--only web --dry-run|0|^test: would run configure web "
  "--only web,format --only package --dry-run|0|^test: would run format configure build package web "
  "--only=test --only test --dry-run|0|^test: would run configure build test "
  "JOBS=3 --only quick --dry-run|0|\(JOBS=3\)$"
  "--only nosuch|2|unknown stage 'nosuch'"
  "--only format,,test|2|unknown stage ''"
  "--only|2|--only needs a stage"
  "--fast|2|unknown option '--fast'"
  "JOBS=0 --dry-run|2|JOBS must be a whole number"
  "JOBS=four --dry-run|2|JOBS must be a whole number"
)

failures=0
for case in "${cases[@]}"; do
  IFS='|' read -r line code pattern <<<"$case"
  read -ra words <<<"$line"
  env=()
  while [[ ${words[0]:-} == *=* && ${words[0]} != -* ]]; do
    env+=("${words[0]}")
    words=("${words[@]:1}")
  done
  output=$(env "${env[@]}" bash "$script" "${words[@]}" 2>&1)
  got=$?
  if [[ $got != "$code" ]] || ! grep -Eq -- "$pattern" <<<"$output"; then
    echo "FAILED: scripts/test.sh $line: exit $got (wanted $code), output:" >&2
    echo "$output" >&2
    failures=$((failures + 1))
  fi
done
echo "${#cases[@]} cases, $failures failed"
((failures == 0))
