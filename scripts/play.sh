#!/usr/bin/env bash
# Builds Vorandel and starts it; options go to the game (try --help).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DVORANDEL_TESTS=OFF -DVORANDEL_BENCH=OFF >/dev/null
cmake --build build/release --target vorandel
exec build/release/vorandel "$@"
