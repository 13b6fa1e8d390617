#!/usr/bin/env bash
# The room server of online games (server/), with the table's wasm module it holds tables with.
#   bash scripts/server.sh [--port N] [--all-addresses]   runs it in the foreground
#   bash scripts/server.sh test                            runs its tests (server/test)
# Installs what is missing first: Node and npm, the server's packages as server/package-lock.json
# pins them (npm ci, again only when the lock changes), and the wasm module
# (scripts/table_wasm.sh build). The server listens on 127.0.0.1 (every address with
# --all-addresses) on port N (default 2567; 0 takes any free port) and prints
# `listening ws://ADDRESS:PORT` once it takes connections; Ctrl-C stops it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
server=$root/server

if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
  bash "$root/scripts/setup.sh" nodejs npm >&2
fi
# The packages as locked; the stamp tells which lock they were installed from.
stamp=$server/node_modules/.vorandel-lock
if ! cmp -s "$server/package-lock.json" "$stamp"; then
  (cd "$server" && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error) >&2
  cp "$server/package-lock.json" "$stamp"
fi
# The module's build prints what it built; the server's first line stays its address.
bash "$root/scripts/table_wasm.sh" build >&2
export VORANDEL_TABLE_WASM=$root/build/table-wasm/vorandel_table.cjs

if [ "${1:-}" = test ]; then
  shift
  cd "$server"
  exec node --test "$@" test/*.test.js
fi
exec node "$server/src/main.js" "$@"
