#!/usr/bin/env bash
# Checks the layers of the libraries under src/: every library includes headers of its own floor
# or below only, by their library's path (a path with ".." or from "/" leaves the floor's include
# root: the compiler finds "../gui/x.h" beside the including file), names no type that only a floor
# above it defines (a declaration such as `class MainWindow; extern MainWindow* w;` climbs as an
# include does), links only libraries below it, and only gui, platform and app name a widget type
# or header, however written (`class QFrame;`, <QFrame>, <qframe.h>, <QtWidgets/...>): every name
# in Qt's widget header folder counts.
# The floors are TAVO_LIBS in the top-level CMakeLists.txt, lowest first.
# TAVO_QT_WIDGETS_DIR names Qt's widget header folder where the usual places lack it.
# usage: scripts/check_layers.sh [source-dir]
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root"
status=0

floors=$(sed -n '/^set(TAVO_LIBS/,/)/p' CMakeLists.txt | sed 's/set(TAVO_LIBS//; s/)//' | tr -s ' \n' ' ')
[ -n "${floors// /}" ] || { echo "check_layers: no TAVO_LIBS in CMakeLists.txt"; exit 1; }

# Every header name of Qt's widget module is a widget name (QFrame, qframe.h, QtWidgets).
widget_dir=${TAVO_QT_WIDGETS_DIR:-}
if [ -z "$widget_dir" ]; then
  for d in /usr/include/*/qt5/QtWidgets /usr/include/qt5/QtWidgets /usr/include/qt/QtWidgets; do
    [ -d "$d" ] && { widget_dir=$d; break; }
  done
fi
[ -n "$widget_dir" ] && [ -f "$widget_dir/QWidget" ] ||
  { echo "check_layers: Qt's widget headers not found; set TAVO_QT_WIDGETS_DIR"; exit 1; }
widget_names=$(mktemp "${TMPDIR:-/tmp}/widget_names.XXXXXX")
trap 'rm -f "$widget_names"' EXIT
ls "$widget_dir" >"$widget_names"
mapfile -t all_sources < <(find src \( -name '*.h' -o -name '*.cpp' \) | sort)

# Shared by both checks: the floor of a library folder (its index in `lib`, the longest folder that
# holds it; -1 for none) and the library folder of a source file (src/<folder>/<name>).
floor_functions='
function floor_of(path,    best, len, i) {
  best = -1; len = 0
  for (i = 1; i <= n; ++i)
    if ((path == lib[i] || index(path, lib[i] "/") == 1) && length(lib[i]) > len) { best = i; len = length(lib[i]) }
  return best
}
function owner(file,    d) { d = file; sub(/^src\//, "", d); sub(/\/[^\/]*$/, "", d); return d }
'

{
  # "I <file> <line> <included path>" for every quoted include of the libraries and the program
  grep -rHnE --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' src |
    sed -E 's/^([^:]+):([0-9]+):.*#[[:space:]]*include[[:space:]]*"([^"]+)".*/I \1 \2 \3/'
  # "W <file> <line> <name>" for every widget header included and every widget type named on a line
  # of code (comments and string literals left out)
  awk -v names="$widget_names" '
    BEGIN { while ((getline n < names) > 0) widget[n] = 1 }
    /^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]/ {
      h = $0; sub(/^[^<"]*[<"]/, "", h); sub(/[>"].*/, "", h)
      base = h; sub(/^.*\//, "", base)
      if (h ~ /^QtWidgets(\/|$)/ || (base in widget)) print "W", FILENAME, FNR, h
      next
    }
    $0 !~ /^[[:space:]]*(\*|\/\*)/ {
      line = $0; gsub(/"([^"\\]|\\.)*"/, "", line); sub(/\/\/.*/, "", line); gsub(/[^A-Za-z0-9_]+/, " ", line)
      k = split(line, word, " ")
      for (i = 1; i <= k; ++i) if (word[i] in widget) { print "W", FILENAME, FNR, word[i]; break }
    }' "${all_sources[@]}"
  # "L <CMakeLists> <library> <linked target>" for every library link
  for f in $(find src -name CMakeLists.txt | sort); do
    tr -s ' \n()' '\n' <"$f" | grep -E '^tavo_' | grep -vE '^tavo_library$' | sed "s|^|L $f x |" || true
  done
} | awk -v floors="$floors" "$floor_functions"'
BEGIN {
  n = split(floors, lib, " ")
  for (i = 1; i <= n; ++i) { name = lib[i]; gsub(/\//, "_", name); target["tavo_" name] = i }
  bad = 0
}
$1 == "I" {
  d = owner($2)
  if (d == "app") next
  own = floor_of(d)
  if (own < 0) { printf "%s: library folder src/%s is not in TAVO_LIBS\n", $2, d; bad = 1; next }
  if ($4 ~ /^\// || $4 ~ /(^|\/)\.\.(\/|$)/) {
    printf "%s:%s: %s includes \"%s\", a path that leaves its floor: name a header by its library\047s path\n", $2, $3, d, $4
    bad = 1; next
  }
  f = floor_of($4)
  if (f > own) { printf "%s:%s: %s includes \"%s\" from %s, a floor above it\n", $2, $3, d, $4, lib[f]; bad = 1 }
}
$1 == "W" {
  d = owner($2)
  if (d == "app" || d == "gui" || d ~ /^platform\//) next
  printf "%s:%s: widget <%s> outside gui and platform\n", $2, $3, $4; bad = 1
}
$1 == "L" {
  d = owner($2)
  if (d == "app") next
  own = floor_of(d)
  if (!($4 in target)) next
  if (target[$4] >= own) { printf "%s: %s links %s, not a floor below it\n", $2, d, $4; bad = 1 }
}
END {
  if (bad) { print "check_layers: the floors, lowest first: " floors; exit 1 }
}' || status=1

# A type is at home on the lowest floor whose headers define it at file level (a class, struct or
# enum with a body or a base); a library that names a type whose every home is above it climbs.
mapfile -t headers < <(find src -name '*.h' ! -path 'src/app/*' | sort)
mapfile -t sources < <(find src \( -name '*.h' -o -name '*.cpp' \) ! -path 'src/app/*' | sort)
{
  # "T <header> <type>" for every type a header defines
  grep -HE '^(class|struct|enum)[[:space:]]+((class|struct)[[:space:]]+)?[A-Za-z_][A-Za-z0-9_]*[[:space:]]*(final[[:space:]]*)?[:{]' \
      "${headers[@]}" |
    sed -E 's/^([^:]+):(class|struct|enum)[[:space:]]+((class|struct)[[:space:]]+)?([A-Za-z_][A-Za-z0-9_]*).*/T \1 \5/' || true
  # "U <file> <line> <words>" for every line of code, its comments and string literals left out
  awk '{ line = $0; gsub(/"([^"\\]|\\.)*"/, "", line); sub(/\/\/.*/, "", line); gsub(/[^A-Za-z0-9_]+/, " ", line)
         if (line ~ /[A-Za-z]/ && $0 !~ /^[[:space:]]*(\*|\/\*)/) print "U", FILENAME, FNR, line }' "${sources[@]}"
} | awk -v floors="$floors" "$floor_functions"'
BEGIN { n = split(floors, lib, " "); bad = 0 }
$1 == "T" { f = floor_of(owner($2)); if (f >= 0 && (!($3 in home) || f < home[$3])) home[$3] = f; next }
$1 == "U" {
  own = floor_of(owner($2))
  if (own < 0) next
  for (i = 4; i <= NF; ++i)
    if (($i in home) && home[$i] > own && !(($2 SUBSEP $i) in told)) {
      told[$2, $i] = 1
      printf "%s:%s: %s names %s, a type of %s, a floor above it\n", $2, $3, owner($2), $i, lib[home[$i]]; bad = 1
    }
}
END { if (bad) { print "check_layers: a type belongs to its floor; a lower floor reaches it through a hook"; exit 1 } }' || status=1
exit "${status:-0}"
