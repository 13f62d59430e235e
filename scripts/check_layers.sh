#!/usr/bin/env bash
# Checks the layers of the libraries under src/: every library includes headers of its own floor
# or below only, by their library's path (a path with ".." or from "/" leaves the floor's include
# root: the compiler finds "../gui/x.h" beside the including file and <../gui/...> beside the include
# root), in every form an include can take, none named by a macro and none reached through a link;
# names no type that only a floor above it defines (a declaration such as `class MainWindow; extern
# MainWindow* w;` climbs as an include does); links only libraries below it; and only gui, platform
# and app name a widget type or header, however written (`class QFrame;`, <QFrame>, <qframe.h>,
# <QtWidgets/...>), or include a header of the platform that reaches one: every name in Qt's widget
# header folder counts.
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

# Every include in every form the compiler reads: quoted or angled, `# include`, `%:include`,
# `#include_next`, `#import`, a directive split by a backslash line end or opened after a comment, and
# a header named by a macro (refused: the check could not read where it leads). Each is resolved as
# the compiler resolves it (beside the including file, then by its library's path) and judged by the
# folder it really lies in; a link under src/ is refused, since a folder reached through it is
# another floor's under this floor's name. A header of the platform that includes a widget, directly
# or through headers of ours, may be included by the platform and the window only.
python3 - "$floors" "$widget_names" <<'PY' || status=1
import bisect, os, re, sys

floors = sys.argv[1].split()
widgets = set(open(sys.argv[2]).read().split())
CODE = (".h", ".hh", ".hpp", ".hxx", ".inc", ".inl", ".ipp", ".tcc", ".cpp", ".cc", ".cxx", ".c")
bad = False

def say(text):
    global bad
    print(text)
    bad = True

def floor_of(d):
    best, length = -1, 0
    for i, lib in enumerate(floors):
        if (d == lib or d.startswith(lib + "/")) and len(lib) > length:
            best, length = i, len(lib)
    return best

def owner(path):   # the library folder of src/<folder>/<name>
    return os.path.dirname(os.path.relpath(path, "src"))

def below_window(d):
    return not (d in ("gui", "app") or d.startswith("platform/") or d == "platform")

SPLICE = re.compile(r"\\[ \t]*\n")
LEX = re.compile(r"""/\*.*?(?:\*/|\Z)|//[^\n]*
  |(?<![A-Za-z0-9_])(?:u8|u|U|L)?R"(?P<d>[^ ()\\\t\v\f\n]{0,16})\(.*?(?:\)(?P=d)"|\Z)
  |(?<![A-Za-z0-9_.])\.?[0-9](?:[eEpP][+-]|'[0-9A-Za-z_]|[0-9A-Za-z_.])*
  |"(?:[^"\\\n]|\\.)*"?|'(?:[^'\\\n]|\\.)*'?""", re.S | re.X)
DIRECTIVE = re.compile(r"^[ \t\f\v]*(?:#|%:)[ \t\f\v]*(include_next|include|import)\b[ \t\f\v]*(.*)$", re.M)

def blanked(m):   # a comment, a raw string or a character: spaces, its line ends kept
    t = m.group()
    return t if t[0] == '"' or t[0].isdigit() or t[0] == "." else re.sub(r"[^\n]", " ", t)

def includes(data):
    """(line, form, name) of every include directive: form '"' or '<', or 'macro' with its text.
    Lines are joined where a backslash ends them; comments, raw strings and characters are blanked."""
    data = data.replace("\r\n", "\n").replace("\r", "\n")
    parts = SPLICE.split(data)
    text = "".join(parts)
    # The first line of each joined piece, for the lines of the original file.
    starts, lines, at, line = [], [], 0, 1
    for k, part in enumerate(parts):
        starts.append(at)
        lines.append(line)
        at += len(part)
        line += part.count("\n") + 1
    text = LEX.sub(blanked, text)
    found = []
    for m in DIRECTIVE.finditer(text):
        k = bisect.bisect_right(starts, m.start()) - 1
        line = lines[k] + text.count("\n", starts[k], m.start())
        operand = m.group(2)
        close = {"<": ">", '"': '"'}.get(operand[:1])
        e = operand.find(close, 1) if close else -1
        if e > 0:
            found.append((line, operand[0], operand[1:e]))
        else:
            found.append((line, "macro", " ".join(operand.split())))
    return found

# The files of the libraries, and every link among them.
sources = []
for top, dirs, files in os.walk("src"):
    dirs.sort()
    for name in sorted(dirs + files):
        path = os.path.join(top, name)
        if os.path.islink(path):
            say(f"{path}: a link (to {os.readlink(path)}): a library's folders and files are its own, "
                "none reached through a link, which would lend it another floor's under its own name")
        elif name in files and name.endswith(CODE):
            sources.append(path)
    dirs[:] = [d for d in dirs if not os.path.islink(os.path.join(top, d))]

src_real = os.path.realpath("src")
def ours(real):   # src/<...> of a real path inside src, else None
    return None if os.path.commonpath([real, src_real]) != src_real else os.path.join("src", os.path.relpath(real, src_real))

def resolve(path, form, name):
    for c in ([os.path.join(os.path.dirname(path), name)] if form == '"' else []) + [os.path.join("src", name)]:
        if os.path.isfile(c):
            return ours(os.path.realpath(c))
    return None

def widget_name(name):
    parts = name.split("/")
    return parts[-1] in widgets or any(p in ("QtWidgets", "QtPrintSupport") for p in parts)

# A file's includes, and for each of our headers the widget it reaches through our headers.
read, edges, direct = {}, {}, {}
queue = list(sources)
while queue:
    path = queue.pop()
    if path in read:
        continue
    with open(path, encoding="latin-1") as f:
        read[path] = includes(f.read())
    edges[path], direct[path] = [], None
    for line, form, name in read[path]:
        if form == "macro":
            continue
        if widget_name(name) and direct[path] is None:
            direct[path] = (f"{path}:{line}", name)
        target = resolve(path, form, name)
        if target:
            edges[path].append(target)
            queue.append(target)

reach = {}
def widget_reached(path, seen=()):
    if path in reach:
        return reach[path]
    if path in seen:
        return None
    found = direct.get(path)
    for t in edges.get(path, []):
        if found:
            break
        found = widget_reached(t, seen + (path,))
    reach[path] = found
    return found

for path in sorted(read):
    d = owner(path)
    if d == "app":
        continue
    own = floor_of(d)
    if own < 0:
        if read[path]:
            say(f"{path}: library folder src/{d} is not in TAVO_LIBS")
        continue
    for line, form, name in read[path]:
        written = f"<{name}>" if form == "<" else f'"{name}"'
        if form == "macro":
            say(f"{path}:{line}: {d} includes a header named by a macro ({name}): name it as written, "
                "in quotes or angle brackets, so that the floors can be checked")
            continue
        if name.startswith("/") or ".." in name.split("/"):
            say(f"{path}:{line}: {d} includes {written}, a path that leaves its floor: name a header by its library's path")
            continue
        if below_window(d) and widget_name(name):
            say(f"{path}:{line}: widget <{name}> outside gui and platform")
            continue
        target = resolve(path, form, name)
        spelled = name.split("/")[0] if "/" in name else ""
        f = floor_of(owner(target)) if target else floor_of(os.path.dirname(name)) if spelled else -1
        if f > own:
            say(f"{path}:{line}: {d} includes {written} from {floors[f]}, a floor above it")
        elif target and below_window(d) and not below_window(owner(target)):
            reached = widget_reached(target)
            if reached:
                say(f"{path}:{line}: {d} includes {written}, which reaches the widget <{reached[1]}> "
                    f"({reached[0]}): a header a library below the window includes holds no widget")
if bad:
    print("check_layers: the floors, lowest first: " + " ".join(floors))
sys.exit(1 if bad else 0)
PY

{
  # "W <file> <line> <name>" for every widget type named on a line of code (comments, string
  # literals and includes left out)
  awk -v names="$widget_names" '
    BEGIN { while ((getline n < names) > 0) widget[n] = 1 }
    /^[[:space:]]*(#|%:)/ { next }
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
