#!/usr/bin/env bash
# Checks that the README names every module of the core and the window: each header or source
# under src/core and src/gui, by its name without extension, in a row "| `name` |".
# usage: scripts/check_module_map.sh [source-dir]
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root"
missing=0
for dir in src/core src/gui; do
  for module in $(find "$dir" -maxdepth 1 \( -name '*.h' -o -name '*.cpp' \) -printf '%f\n' | sed -E 's/\.(h|cpp)$//' | sort -u); do
    if ! grep -qF "| \`$module\` |" README.md; then
      echo "README.md names no module $module of $dir (add its row to \"Modules of the core and the window\")"
      missing=1
    fi
  done
done
exit "$missing"
