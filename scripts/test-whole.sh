#!/usr/bin/env bash
# Runs every test binary of a build whole, in one process each and in a shuffled order, several at a
# time: ctest runs each test alone, which hides the state one test leaves for the next. A failing
# binary's output is printed with the seed that repeats its order:
#     <binary> --gtest_shuffle --gtest_random_seed=<seed>
# TEST_WHOLE_SEED=N takes that seed for every binary (0 or unset: a new one each run).
# usage: scripts/test-whole.sh [build-dir] [jobs]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
jobs=${2:-$(nproc)}
export QT_QPA_PLATFORM=offscreen
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT

run_one() { # BINARY LOG-DIR: 0 when it passes
  local bin=$1 name seed
  name=$(basename "$bin")
  seed=${TEST_WHOLE_SEED:-0}
  [ "$seed" = 0 ] && seed=$(( (RANDOM << 15 | RANDOM) % 99999 + 1 ))
  if (cd "$(dirname "$bin")" && "$bin" --gtest_shuffle --gtest_random_seed="$seed" > "$2/$name.log" 2>&1); then
    echo "whole, shuffled: $name passed (seed $seed)"
  else
    echo "whole, shuffled: $name FAILED (seed $seed): $bin --gtest_shuffle --gtest_random_seed=$seed"
    if grep -qE '^\[  FAILED  \]' "$2/$name.log"; then
      grep -E '^\[  FAILED  \]|Failure$' "$2/$name.log" | head -n 40
    else
      tail -n 40 "$2/$name.log"
    fi
    return 1
  fi
}
export -f run_one

find "$build/tests" -type f -name 'test_*' -perm -u+x | sort |
  xargs -r -P "$jobs" -I{} bash -c 'run_one "$1" "$2"' _ {} "$logs"
