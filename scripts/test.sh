#!/usr/bin/env bash
# Checks that the tree is formatted, builds Vorandel with warnings as errors and runs every
# test, then builds, installs, runs and removes its Debian package. Then it builds it again with
# clang under AddressSanitizer and UndefinedBehaviorSanitizer, with its fuzzers, runs every test
# there and stresses that build: 200,000 random events on the real scene, 20,000 simulated games
# and a short run of each fuzzer (scripts/stress.sh). Last, it builds the table as a wasm
# module for Node and plays it against the native table (scripts/table_wasm.sh), then builds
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

echo "== package"
bash scripts/package_test.sh build/test

echo "== sanitizer build and test"
# clang, so that the same build carries the fuzzers; optimised, so that the long runs below fit.
cmake -S . -B build/sanitize -G Ninja -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORANDEL_WERROR=ON -DVORANDEL_SANITIZE=ON \
  -DVORANDEL_FUZZ=ON -DVORANDEL_BENCH=OFF >/dev/null
cmake --build build/sanitize -j "$jobs"
ctest --test-dir build/sanitize --output-on-failure -j "$jobs"

echo "== stress under the sanitizers"
bash scripts/stress.sh build/sanitize

echo "== the table as wasm for Node"
VORANDEL_HOST_BUILD=build/test bash scripts/table_wasm.sh

echo "== browser build and tests"
if ! wait "$web_libs"; then
  cat build/web-libs.log >&2
  exit 1
fi
VORANDEL_HOST_BUILD=build/test bash scripts/web.sh test
