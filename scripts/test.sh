#!/usr/bin/env bash
# Builds everything and runs every test: each alone through ctest, then each test binary whole and
# shuffled (scripts/test-whole.sh; TAVO_TEST_WHOLE=0 leaves that out).
# usage: [JOBS=n] scripts/test.sh [build-dir] [extra cmake arguments...]
# JOBS: how many compilers and tests run at once (default: one per core).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
shift || true
"$root/scripts/setup.sh" "$build" "$@"
jobs=${JOBS:-$(nproc)}
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$build" --output-on-failure -j"$jobs"
[ "${TAVO_TEST_WHOLE:-1}" = 0 ] || "$root/scripts/test-whole.sh" "$build" "$jobs"
