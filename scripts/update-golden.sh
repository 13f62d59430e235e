#!/usr/bin/env bash
# Regenerates the golden output lists of tests/core/golden/ after a deliberate change of the
# printed calculation, the golden positions of tests/core/data/golden/ after a change of the
# position file's fields, and the fuzz seeds that copy the golden positions and lists, together or
# not at all: builds the core tests, runs the golden-print and golden-position tests in their write
# mode (TAVO_GOLDEN_UPDATE=1), which write each position's list over its golden file and each
# position back as the writer writes it now, and writes the
# seed copies aside (scripts/make-fuzz-seeds.sh --golden) before it puts them in place. When a
# golden assertion fails or the seeds cannot be written, the golden lists and the seeds are put
# back as they were and the script fails. Review the change with `git diff tests` and commit it
# with the change that caused it.
# UPDATE_GOLDEN_BINARY=PATH runs that program in place of the built test_core (and builds nothing).
# usage: scripts/update-golden.sh [build-dir] [jobs]   (jobs: the build's job limit, default every core)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
jobs=${2:-$(nproc)}
golden="$root/tests/core/golden"
positions="$root/tests/core/data/golden"

binary=${UPDATE_GOLDEN_BINARY:-}
if [ -z "$binary" ]; then
  [ -f "$build/CMakeCache.txt" ] || SETUP_CONFIGURE_ONLY=1 "$root/scripts/setup.sh" "$build"
  cmake --build "$build" -j"$jobs" --target test_core
  binary=$(find "$build" -type f -name test_core -perm -u+x | head -n 1)
  [ -n "$binary" ] || { echo "test_core was not built in $build" >&2; exit 1; }
fi

# Everything the two steps may write is kept aside first and put back unless both succeed. A seed
# folder is put back only once it was touched: one whose old copy could not be kept aside is never
# removed.
saved=$(mktemp -d)
seeds="$saved/seeds"
finished=0
seed_folders=()
touched=()
restore() {
  if [ "$finished" != 1 ]; then
    local rel whole=1
    # A folder whose old copy could not be kept aside was not written either: it stays.
    if [ -d "$saved/golden" ]; then { rm -rf "$golden" && cp -a "$saved/golden" "$golden"; } || whole=0; fi
    if [ -d "$saved/positions" ]; then { rm -rf "$positions" && cp -a "$saved/positions" "$positions"; } || whole=0; fi
    for rel in "${touched[@]}"; do
      rm -rf "${root:?}/$rel" || whole=0
      if [ -d "$saved/old/$rel" ]; then
        { mkdir -p "$(dirname "$root/$rel")" && cp -a "$saved/old/$rel" "$root/$rel"; } || whole=0
      fi
    done
    if [ "$whole" = 1 ]; then
      echo "update-golden: nothing written, the golden lists, positions and fuzz seeds are as they were" >&2
    else
      echo "update-golden: failed, and the old golden lists or seeds could not all be put back: see git status" >&2
    fi
  fi
  rm -rf "$saved"
}
trap restore EXIT
# A copy counts as kept aside only once whole.
{ cp -a "$golden" "$saved/golden.part" && mv "$saved/golden.part" "$saved/golden"; } || exit 1
{ cp -a "$positions" "$saved/positions.part" && mv "$saved/positions.part" "$saved/positions"; } || exit 1

TAVO_GOLDEN_UPDATE=1 QT_QPA_PLATFORM=offscreen "$binary" --gtest_filter='GoldenPositions.*:Positions/GoldenPrint.*'
FUZZ_SEEDS_OUT="$seeds" "$root/scripts/make-fuzz-seeds.sh" --golden >/dev/null
while IFS= read -r folder; do
  seed_folders+=("${folder#"$seeds"/}")
done < <(find "$seeds" -mindepth 1 -type d -path '*/fuzz_seeds/*' -prune | sort)
for rel in "${seed_folders[@]}"; do
  if [ -d "$root/$rel" ]; then
    mkdir -p "$(dirname "$saved/old/$rel")"
    cp -a "$root/$rel" "$saved/old/$rel"
  fi
done
for rel in "${seed_folders[@]}"; do
  touched+=("$rel")
  rm -rf "${root:?}/$rel"
  mkdir -p "$(dirname "$root/$rel")"
  cp -a "$seeds/$rel" "$root/$rel"
  echo "$rel: $(ls "$root/$rel" | wc -l) seeds"
done
finished=1
git -C "$root" status --short -- tests/core/golden tests/core/data/golden 'tests/*/fuzz_seeds' 'tests/*/*/fuzz_seeds' 2>/dev/null || true
