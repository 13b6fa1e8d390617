#!/usr/bin/env bash
# Checks that the tree is formatted, builds Vorandel with warnings as errors and runs every
# test, builds it with clang too and runs the quick tests there, then builds again with
# AddressSanitizer and UndefinedBehaviorSanitizer and runs every test there too; last, builds
# the browser version and drives it in headless Chromium at two phone shapes.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs=$(nproc)

# The browser build's libraries, when not cached yet, take minutes of configuring that runs one
# check at a time: they are built beside the desktop builds, and waited for before the browser's
# stage.
mkdir -p build
bash scripts/web.sh libs >build/web-libs.log 2>&1 &
web_libs=$!

echo "== format"
bash scripts/format.sh --check

echo "== build and test"
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORANDEL_WERROR=ON >/dev/null
cmake --build build/test -j "$jobs"
ctest --test-dir build/test --output-on-failure -j "$jobs"

echo "== clang build and quick tests"
cmake -S . -B build/clang -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug \
  -DVORANDEL_WERROR=ON -DVORANDEL_BENCH=OFF >/dev/null
cmake --build build/clang -j "$jobs"
ctest --test-dir build/clang --output-on-failure -j "$jobs" -L quick

echo "== sanitizer build and test"
cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVORANDEL_WERROR=ON \
  -DVORANDEL_SANITIZE=ON -DVORANDEL_BENCH=OFF >/dev/null
cmake --build build/asan -j "$jobs"
# The scan of the engine's sources for the game's names reads files, runs no game code and
# takes a minute under the sanitizers: the other builds run it.
ctest --test-dir build/asan --output-on-failure -j "$jobs" -E '^EngineTest.NamesNothingOfTheGame$'

echo "== browser build and tests"
if ! wait "$web_libs"; then
  cat build/web-libs.log >&2
  exit 1
fi
VORANDEL_HOST_BUILD=build/test bash scripts/web.sh test
