#!/usr/bin/env bash
# Runs every test binary of a build whole, in one process each and in a shuffled order, several at a
# time: ctest runs each test alone, which hides the state one test leaves for the next. A failing
# binary's output is printed with the seed that repeats its order:
#     <binary> --gtest_shuffle --gtest_random_seed=<seed>
# TEST_WHOLE_SEED=N takes that seed for every binary (0 or unset: a new one each run).
# TEST_WHOLE_SHARDS=n runs each binary as n processes, each a shuffled share of its tests (gtest's shards;
# default 1, the binary whole): where a slow build runs the binaries instead of each test alone, the
# shares keep every core busy. A failing share is named with the two variables that repeat it.
# Each process is ended after TEST_WHOLE_TIMEOUT seconds (default 1200): a hang fails, it never stalls.
# usage: scripts/test-whole.sh [build-dir] [jobs]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
jobs=${2:-$(nproc)}
shards=${TEST_WHOLE_SHARDS:-1}
export TEST_WHOLE_TIMEOUT=${TEST_WHOLE_TIMEOUT:-1200}
export QT_QPA_PLATFORM=offscreen
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT

run_one() { # BINARY SHARD SHARDS LOG-DIR: 0 when it passes
  local bin=$1 shard=$2 shards=$3 name seed what repeat
  name=$(basename "$bin")
  what=$name repeat=""
  if [ "$shards" -gt 1 ]; then
    name="${name}_$shard" what="$what (share $((shard + 1)) of $shards)"
    repeat="GTEST_TOTAL_SHARDS=$shards GTEST_SHARD_INDEX=$shard "
  fi
  seed=${TEST_WHOLE_SEED:-0}
  [ "$seed" = 0 ] && seed=$(( (RANDOM << 15 | RANDOM) % 99999 + 1 ))
  if (cd "$(dirname "$bin")" && GTEST_TOTAL_SHARDS=$shards GTEST_SHARD_INDEX=$shard \
        timeout --kill-after=10 "$TEST_WHOLE_TIMEOUT" "$bin" --gtest_shuffle --gtest_random_seed="$seed" > "$4/$name.log" 2>&1); then
    echo "whole, shuffled: $what passed (seed $seed)"
  else
    echo "whole, shuffled: $what FAILED (seed $seed): $repeat$bin --gtest_shuffle --gtest_random_seed=$seed"
    if grep -qE '^\[  FAILED  \]' "$4/$name.log"; then
      # A failure's line and the six after it: an expectation's own message follows its values.
      grep -A6 -E '^\[  FAILED  \]|Failure$' "$4/$name.log" | head -n 60
    else
      tail -n 40 "$4/$name.log"
    fi
    return 1
  fi
}
export -f run_one

find "$build/tests" -type f -name 'test_*' -perm -u+x | sort |
  while read -r bin; do
    for ((shard = 0; shard < shards; shard++)); do echo "$shard:$bin"; done
  done |
  xargs -r -P "$jobs" -d '\n' -n 1 bash -c 'run_one "${2#*:}" "${2%%:*}" "$0" "$1"' "$shards" "$logs"
