#!/usr/bin/env bash
# Checks the layers of the libraries under src/: every library includes headers of its own floor
# or below only, names no type that only a floor above it defines (a declaration such as
# `class MainWindow; extern MainWindow* w;` climbs as an include does), links only libraries below
# it, and only gui, platform and app include widgets.
# The floors are TAVO_LIBS in the top-level CMakeLists.txt, lowest first.
# usage: scripts/check_layers.sh [source-dir]
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root"
status=0

floors=$(sed -n '/^set(TAVO_LIBS/,/)/p' CMakeLists.txt | sed 's/set(TAVO_LIBS//; s/)//' | tr -s ' \n' ' ')
[ -n "${floors// /}" ] || { echo "check_layers: no TAVO_LIBS in CMakeLists.txt"; exit 1; }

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
  # "W <file> <line> <header>" for every include of a widget header
  grep -rHnE --include='*.h' --include='*.cpp' \
      '^[[:space:]]*#[[:space:]]*include[[:space:]]*<(QtWidgets|QtWidgets/.*|Q[A-Za-z]*(Widget|Box|Button|Dialog|Edit|Label|Layout|Menu|MenuBar|ToolBar|StatusBar|Action|Window|View|Application))>' src |
    grep -vE '<Q(Core|Gui)Application>' |
    sed -E 's/^([^:]+):([0-9]+):.*<([^>]+)>.*/W \1 \2 \3/' || true
  # "W <file> <line> <class>" for every use of a widget class, also one reached through a header of
  # the platform (comment lines left out)
  widget_class='Q(MessageBox|Widget|Dialog|Application|MainWindow|Label|PushButton|LineEdit|ComboBox|CheckBox|Action|Menu)'
  grep -rHnE --include='*.h' --include='*.cpp' "\\b${widget_class}\\b" src |
    grep -vE '^[^:]+:[0-9]+:[[:space:]]*(//|#[[:space:]]*include)' |
    sed -E "s/^([^:]+):([0-9]+):.*\\b(${widget_class})\\b.*/W \\1 \\2 \\3/" || true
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
