#!/usr/bin/env bash
# Vorandel's tests, in stages. With no option, all of them, as CI runs them: checks that the tree
# is formatted, builds Vorandel with warnings as errors and runs every test, then builds,
# installs, runs and removes its Debian package. Then it builds it again with clang under
# AddressSanitizer and UndefinedBehaviorSanitizer, with its fuzzers, runs every test there and
# stresses that build: 200,000 random events on the real scene, 20,000 simulated games and a
# short run of each fuzzer (scripts/stress.sh). Last, it builds the table as a wasm module for
# Node and plays it against the native table (scripts/table_wasm.sh), runs the online room
# server's tests on it (scripts/server.sh test), then builds the browser version and drives it
# in headless Chromium at two phone shapes.
#
#   bash scripts/test.sh                    every stage, in the order of the table below
#   bash scripts/test.sh --quick            the format check and the quick tests (ctest -L quick)
#   bash scripts/test.sh --only STAGE,...   the stages named (the option may be repeated), with
#                                           the stages they need before them
#   bash scripts/test.sh --dry-run ...      prints the stages a run would take, runs none
#   bash scripts/test.sh --list | --help    the stages, a line each
#
# The stages always run in the table's order, whatever the order they are named in. Every run
# starts with scripts/setup.sh, which installs the Debian packages that are missing.
# JOBS=N sets the parallel jobs of the builds, of ctest and of the stress runs (default: nproc).
set -euo pipefail
cd "$(dirname "$0")/.."

# name | the stages it needs before it | what it does
stage_table=(
  "format||checks that the sources are formatted as scripts/format.sh leaves them"
  "configure||configures the test build (build/test: RelWithDebInfo, warnings as errors)"
  "build|configure|builds the test build"
  "test|build|runs every test of the test build"
  "quick|build|runs the quick tests of the test build (ctest -L quick)"
  "package|build|builds, installs (as root), runs and removes the Debian package"
  "sanitize-build||builds the sanitizer build with the fuzzers (build/sanitize: clang, ASan, UBSan)"
  "sanitize|sanitize-build|runs every test of the sanitizer build"
  "stress|sanitize-build|200,000 monkey events, 20,000 games and each fuzzer for 20 s, sanitized"
  "table-wasm|configure|builds the table as wasm for Node and plays it against the native table"
  "server||runs the online room server's tests on 127.0.0.1 (server/: Colyseus on the wasm table)"
  "web|configure|builds the browser version and drives it in headless Chromium"
)
full_run=(format build test package sanitize stress table-wasm server web)
quick_run=(format quick)

declare -A needs description
stage_names=()
for row in "${stage_table[@]}"; do
  IFS='|' read -r name need what <<<"$row"
  stage_names+=("$name")
  needs[$name]=$need
  description[$name]=$what
done

usage() {
  echo "usage: scripts/test.sh [--quick] [--only STAGE[,STAGE...]]... [--dry-run] | --list | --help"
  echo "With no --quick or --only, every stage but quick runs. JOBS=N: parallel jobs (default: nproc)."
  echo "Stages, in the order they run:"
  local name
  for name in "${stage_names[@]}"; do
    printf '  %-15s %s\n' "$name" "${description[$name]}"
  done
}
refuse() {
  echo "test: $*" >&2
  echo "test: scripts/test.sh --help names the options and stages" >&2
  exit 2
}

# ---- Options ------------------------------------------------------------------------------

asked=()
dry_run=0
while (($#)); do
  case $1 in
    --list | --help | -h)
      usage
      exit 0
      ;;
    --quick) asked+=("${quick_run[@]}") ;;
    --only | --only=*)
      if [[ $1 == --only=* ]]; then
        list=${1#--only=}
      else
        (($# > 1)) || refuse "--only needs a stage"
        list=$2
        shift
      fi
      [ -n "$list" ] || refuse "--only needs a stage"
      IFS=',' read -ra named <<<"$list"
      for name in "${named[@]}"; do
        if [ -z "$name" ] || [ -z "${description[$name]+set}" ]; then
          refuse "unknown stage '$name' (stages: ${stage_names[*]})"
        fi
        asked+=("$name")
      done
      ;;
    --dry-run) dry_run=1 ;;
    *) refuse "unknown option '$1'" ;;
  esac
  shift
done
((${#asked[@]})) || asked=("${full_run[@]}")

jobs=${JOBS:-$(nproc)}
[[ $jobs =~ ^[1-9][0-9]*$ ]] || refuse "JOBS must be a whole number of jobs, 1 or more (not '$jobs')"
export JOBS=$jobs

# The stages to run: those asked for and all they need, in the table's order.
declare -A wanted
want() {
  local need
  [ -z "${wanted[$1]+set}" ] || return 0
  wanted[$1]=1
  for need in ${needs[$1]//,/ }; do want "$need"; done
}
for name in "${asked[@]}"; do want "$name"; done
plan=()
for name in "${stage_names[@]}"; do
  [ -z "${wanted[$name]+set}" ] || plan+=("$name")
done
if ((dry_run)); then
  echo "test: would run ${plan[*]} (JOBS=$jobs)"
  exit 0
fi

# ---- Stages -------------------------------------------------------------------------------

stage_format() { bash scripts/format.sh --check; }

stage_configure() {
  cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORANDEL_WERROR=ON >/dev/null
}

stage_build() { cmake --build build/test -j "$jobs"; }

stage_test() { ctest --test-dir build/test --output-on-failure -j "$jobs"; }

stage_quick() { ctest --test-dir build/test --output-on-failure -j "$jobs" -L quick; }

stage_package() { bash scripts/package_test.sh build/test; }

# clang, so that the same build carries the fuzzers; optimised, so that the stress runs fit.
stage_sanitize-build() {
  cmake -S . -B build/sanitize -G Ninja -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORANDEL_WERROR=ON -DVORANDEL_SANITIZE=ON \
    -DVORANDEL_FUZZ=ON -DVORANDEL_BENCH=OFF >/dev/null
  cmake --build build/sanitize -j "$jobs"
}

stage_sanitize() { ctest --test-dir build/sanitize --output-on-failure -j "$jobs"; }

stage_stress() { bash scripts/stress.sh build/sanitize; }

stage_table-wasm() { VORANDEL_HOST_BUILD=build/test bash scripts/table_wasm.sh; }

stage_server() { bash scripts/server.sh test; }

stage_web() {
  if ! wait "$web_libs"; then
    cat build/web-libs.log >&2
    exit 1
  fi
  VORANDEL_HOST_BUILD=build/test bash scripts/web.sh test
}

# ---- The run ------------------------------------------------------------------------------

bash scripts/setup.sh

# The browser build's libraries, when not cached yet, take minutes of configuring that runs one
# check at a time: they are built beside the other stages, and waited for before the browser's.
if [ -n "${wanted[web]+set}" ]; then
  mkdir -p build
  bash scripts/web.sh libs >build/web-libs.log 2>&1 &
  web_libs=$!
fi

started=$SECONDS
times=()
for name in "${plan[@]}"; do
  echo "== $name: ${description[$name]}"
  stage_started=$SECONDS
  "stage_$name"
  times+=("$name $((SECONDS - stage_started)) s")
done
summary=$(printf '%s, ' "${times[@]}")
echo "test: passed in $((SECONDS - started)) s (${summary%, })"
