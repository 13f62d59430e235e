#!/usr/bin/env bash
# Runs window tests many times at once beside busy loops, each run shuffled with a seed of its own,
# and counts the runs that failed (with their seeds, to run one again alone). Not a timed test: a
# test that waits for an event passes here as on an idle machine.
# usage: scripts/busy-window-tests.sh [build-dir] [rounds] [runs at once] [busy loops] [gtest filter]
#   defaults: build, 10 rounds, 4 runs at once, 8 busy loops (at most 8), the save-cursor and
#   verdict-states tests. A filter of "*" runs the whole test_gui each time.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
rounds=${2:-10}
at_once=${3:-4}
busy=${4:-8}
filter=${5:-'WindowTest.TheBusyCursorOfASaveThatWaitedForTheLockEndsWithTheWait:VerdictStatesTest.*:WindowTest.*Busy*'}
# TEST_GUI names another copy of the binary (one a rebuild does not replace meanwhile).
binary=${TEST_GUI:-$build/tests/gui/test_gui}
[ -x "$binary" ] || { echo "no $binary: build the target test_gui first" >&2; exit 2; }
# Other work shares the machine: the busy loops are few and end by themselves.
[ "$busy" -gt 8 ] && busy=8

logs=$(mktemp -d /tmp/tavo52-busy.XXXXXX)
loops=()
stop_loops() {
  for pid in "${loops[@]}"; do kill "$pid" 2>/dev/null; done
  for pid in "${loops[@]}"; do wait "$pid" 2>/dev/null; done
  loops=()
}
trap 'stop_loops; rm -rf "$logs"' EXIT

export QT_QPA_PLATFORM=offscreen
runs=0 failed=0
failures=()
start=$(date +%s)
for ((round = 1; round <= rounds; ++round)); do
  # Each round has busy loops of its own, bounded by timeout in case this script is killed.
  for ((b = 0; b < busy; ++b)); do
    timeout 90 sh -c 'while :; do :; done' &
    loops+=($!)
  done
  pids=() seeds=()
  for ((k = 0; k < at_once; ++k)); do
    seed=$(( (RANDOM << 8 | RANDOM) % 99999 + 1 ))
    log="$logs/run-$round-$k.log"
    "$binary" --gtest_filter="$filter" --gtest_shuffle --gtest_random_seed="$seed" >"$log" 2>&1 &
    pids+=($!)
    seeds+=("$seed")
  done
  for ((k = 0; k < at_once; ++k)); do
    runs=$((runs + 1))
    if ! wait "${pids[$k]}"; then
      failed=$((failed + 1))
      log="$logs/run-$round-$k.log"
      kept="/tmp/tavo52-busy-failed-seed-${seeds[$k]}.log"
      cp "$log" "$kept"
      failures+=("seed ${seeds[$k]}: $(grep -E '^\[  FAILED  \] [A-Za-z]' "$log" | sed 's/\[  FAILED  \] //; s/ (.*//' | sort -u | tr '\n' ' ')(log: $kept)")
    fi
  done
  stop_loops
  echo "round $round/$rounds: $runs runs, $failed failed"
done
seconds=$(( $(date +%s) - start ))
echo "filter: $filter"
echo "$runs runs ($at_once at once beside $busy busy loops on $(nproc) cores) in ${seconds} s: $((runs - failed)) passed, $failed failed"
for f in "${failures[@]}"; do echo "  $f"; done
[ "$failed" -eq 0 ]
