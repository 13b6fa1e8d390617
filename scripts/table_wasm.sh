#!/usr/bin/env bash
# The table as a wasm module for Node, the rules a room server holds its tables with.
#   bash scripts/table_wasm.sh         builds it, then tests it (tests/rules/table/table_wasm.test.mjs)
#   bash scripts/table_wasm.sh build   only builds it
# Builds src/rules/table and its C functions with Debian's emscripten into build/table-wasm
# (vorandel_table.cjs and vorandel_table.wasm; a build there is reused, and emscripten's own
# cache is used as it is set up), and for the test also the native driver of the same functions
# in a desktop build (VORANDEL_HOST_BUILD: a configured build folder to use; default build/host,
# where only the driver is built), which the test plays the same command lines on.
# JOBS=N sets the parallel jobs of the builds (default: nproc).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=${JOBS:-$(nproc)}
# emcc runs node scripts that look for their modules where Debian puts them.
export NODE_PATH=/usr/share/nodejs

what=${1:-test}
case $what in
  build | test) ;;
  *)
    echo "table_wasm: unknown command '$what' (build or test)" >&2
    exit 2
    ;;
esac

bash "$root/scripts/setup.sh" emscripten nodejs cmake ninja-build
build=$root/build/table-wasm
if [ ! -f "$build/CMakeCache.txt" ]; then
  emcmake cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel \
    -DVORANDEL_TABLE_WASM=ON -DVORANDEL_WERROR=ON >/dev/null
fi
cmake --build "$build" -j "$jobs"
wasm_size=$(stat -c %s "$build/vorandel_table.wasm")
echo "table_wasm: $build/vorandel_table.cjs ($(stat -c %s "$build/vorandel_table.cjs") bytes)" \
  "and vorandel_table.wasm ($wasm_size bytes, $(gzip -9c "$build/vorandel_table.wasm" | wc -c) gzipped)"
[ "$what" = build ] && exit 0

host=${VORANDEL_HOST_BUILD:-$root/build/host}
if [ ! -f "$host/CMakeCache.txt" ]; then
  bash "$root/scripts/setup.sh"
  cmake -S "$root" -B "$host" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVORANDEL_TESTS=OFF \
    -DVORANDEL_BENCH=OFF -DVORANDEL_LTO=OFF >/dev/null
fi
cmake --build "$host" -j "$jobs" --target vorandel_table_driver
VORANDEL_TABLE_WASM="$build/vorandel_table.cjs" VORANDEL_TABLE_DRIVER="$host/vorandel_table_driver" \
  node --test "$root/tests/rules/table/table_wasm.test.mjs"
