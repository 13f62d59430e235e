#!/usr/bin/env bash
# Builds everything and runs every test: each alone through ctest, then each test binary whole and
# shuffled (scripts/test-whole.sh; TAVO_TEST_WHOLE=0 leaves that out). TAVO_TEST_ALONE=0 runs the test
# binaries' tests only in shuffled shares of each binary (TEST_WHOLE_SHARDS, default JOBS) and the rest
# through ctest: a slow build (the sanitizers') then starts a process a share, not one a test.
# usage: [JOBS=n] scripts/test.sh [build-dir] [extra cmake arguments...]
# JOBS: how many compilers and tests run at once (default: one per core).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
shift || true
"$root/scripts/setup.sh" "$build" "$@"
jobs=${JOBS:-$(nproc)}
export QT_QPA_PLATFORM=offscreen
if [ "${TAVO_TEST_ALONE:-1}" = 0 ]; then
  # The tests of the test binaries in shares of whole binaries, everything else through ctest.
  ctest --test-dir "$build" --output-on-failure -j"$jobs" -LE '^gtest$'
  TEST_WHOLE_SHARDS=${TEST_WHOLE_SHARDS:-$jobs} "$root/scripts/test-whole.sh" "$build" "$jobs"
  exit 0
fi
ctest --test-dir "$build" --output-on-failure -j"$jobs"
[ "${TAVO_TEST_WHOLE:-1}" = 0 ] || "$root/scripts/test-whole.sh" "$build" "$jobs"
