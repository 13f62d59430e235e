#!/usr/bin/env bash
# Names the Qt modules that bring the widgets, for the floor checks: a module brings them when it is
# the widget module or its headers include it (its Qt<Module>Depends header names QtWidgets, as
# QtPrintSupport's and QtSvg's do). One line per installed such module, "<Module> <header folder>
# window" for those the window links (the Qt5::<Module> links of src/gui and src/app's CMake files),
# "<Module> <header folder> -" for the rest. Fails, naming it, when the window links a module whose
# headers are not installed beside the widgets'.
# TAVO_QT_WIDGETS_DIR names Qt's widget header folder where the usual places lack it.
# usage: scripts/qt_widget_modules.sh [source-dir]
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
widget_dir=${TAVO_QT_WIDGETS_DIR:-}
if [ -z "$widget_dir" ]; then
  for d in /usr/include/*/qt5/QtWidgets /usr/include/qt5/QtWidgets /usr/include/qt/QtWidgets; do
    [ -d "$d" ] && { widget_dir=$d; break; }
  done
fi
[ -n "$widget_dir" ] && [ -f "$widget_dir/QWidget" ] ||
  { echo "qt_widget_modules: Qt's widget headers not found; set TAVO_QT_WIDGETS_DIR" >&2; exit 1; }

python3 - "$root" "$(dirname "$widget_dir")" <<'PY'
import os, re, sys

root, base = sys.argv[1:3]

def brings_widgets(module):
    if module == "Widgets":
        return True
    depends = os.path.join(base, "Qt" + module, "Qt" + module + "Depends")
    try:
        with open(depends, encoding="latin-1") as f:
            return re.search(r"<QtWidgets/", f.read()) is not None
    except OSError:
        return False

# What the window links: every Qt5::<Module> (or Qt::<Module>, ${Qt5<Module>_LIBRARIES}) of its CMake
# files, their comments left out.
LINK = re.compile(r"\bQt5?::([A-Za-z0-9]+)|\$\{Qt5([A-Za-z0-9]+)_LIBRARIES\}")
linked = set()
for folder in ("gui", "app"):
    path = os.path.join(root, "src", folder, "CMakeLists.txt")
    if not os.path.isfile(path):
        continue
    with open(path, encoding="latin-1") as f:
        text = re.sub(r"#\[(=*)\[.*?\]\1\]", "", f.read(), flags=re.S)
    for line in text.split("\n"):
        line = re.sub(r'^((?:[^#"]|"(?:[^"\\]|\\.)*")*)#.*$', r"\1", line)
        for m in LINK.finditer(line):
            linked.add(m.group(1) or m.group(2))
if "Widgets" not in linked:
    print("qt_widget_modules: the window (src/gui, src/app) links no Qt5::Widgets", file=sys.stderr)
    sys.exit(1)

bad = False
for module in sorted(linked):
    if not os.path.isdir(os.path.join(base, "Qt" + module)):
        print(f"qt_widget_modules: the window links Qt5::{module}, whose headers are not in {base}/Qt{module}",
              file=sys.stderr)
        bad = True
if bad:
    sys.exit(1)
for name in sorted(os.listdir(base)):
    module = name[2:]
    if name.startswith("Qt") and os.path.isdir(os.path.join(base, name)) and brings_widgets(module):
        print(module, os.path.join(base, name), "window" if module in linked else "-")
PY
