#!/usr/bin/env bash
# Formats every C++ file in the tree with clang-format and .clang-format.
# Usage: scripts/format.sh          rewrite the files in place
#        scripts/format.sh --check  change nothing; fail naming each file that is not formatted
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh clang-format
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [ "${1:-}" = "--check" ]; then
  bad=()
  for f in "${files[@]}"; do
    clang-format --dry-run -Werror "$f" >/dev/null 2>&1 || bad+=("$f")
  done
  if [ "${#bad[@]}" -gt 0 ]; then
    printf 'format: not formatted: %s\n' "${bad[@]}"
    echo "format: run scripts/format.sh to format them" >&2
    exit 1
  fi
  echo "format: all ${#files[@]} files formatted"
else
  clang-format -i "${files[@]}"
  echo "format: formatted ${#files[@]} files"
fi
