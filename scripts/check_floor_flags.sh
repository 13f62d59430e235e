#!/usr/bin/env bash
# Checks that the compiler keeps the widgets to their floors: no source of a library between the
# platform and the window (environment ... core) is compiled with the include path or the definition
# of a Qt module that brings the widgets (QtWidgets, QtPrintSupport, QtSvg: scripts/qt_widget_modules.sh),
# nor with a folder that holds theirs (Qt's base include folder, through which <QtWidgets/QFrame>
# compiles), and a planted core source that includes a widget header of a module the window links, in
# any spelling, does not compile with the core's own command, while one that includes Qt's core and
# gui headers, as <QString> or as <QtCore/QString>, does; no source is compiled with a folder of the
# sources as an include folder, and a planted core source finds no header of the window by any name.
# Reads the build's compile_commands.json (CMAKE_EXPORT_COMPILE_COMMANDS).
# usage: scripts/check_floor_flags.sh [build-dir] [source-dir]
set -euo pipefail
root=${2:-$(cd "$(dirname "$0")/.." && pwd)}
build=${1:-$root/build}
commands="$build/compile_commands.json"
[ -f "$commands" ] || { echo "check_floor_flags: no $commands; configure the build first"; exit 1; }
work=$(mktemp -d "${TMPDIR:-/tmp}/check_floor_flags.XXXXXX")
trap 'rm -rf "$work"' EXIT
# The Qt modules that bring the widgets, those the window links marked (QtWidgets, QtPrintSupport, QtSvg).
bash "$(dirname "$0")/qt_widget_modules.sh" "$root" >"$work/modules" ||
  { echo "check_floor_flags: the widget modules cannot be named"; exit 1; }

PYTHONDONTWRITEBYTECODE=1 PYTHONPATH="$(cd "$(dirname "$0")" && pwd)${PYTHONPATH:+:$PYTHONPATH}" python3 - "$commands" "$root" "$work" <<'EOF'
import functools, glob, json, os, re, shlex, subprocess, sys

import layer_floors

commands, root, work = sys.argv[1:4]
src = os.path.realpath(os.path.join(root, "src")) + "/"
# The libraries whose own sources may see the widgets: the platform's and the window's.
allowed = ("platform/", "gui/", "app/")
# "<Module> <header folder> window|-" of every installed module that brings the widgets: none of their
# header folders or definitions (QT_SVG_LIB) reaches a library below the window.
modules = [line.split() for line in open(os.path.join(work, "modules")) if line.strip()]
widget_modules = tuple("Qt" + m[0] for m in modules)
widget_flag = re.compile(r"(/(" + "|".join(widget_modules) + r")$|^-DQT_(" +
                         "|".join(m[0].upper() for m in modules) + r")_LIB$)")

def include_dirs(args, directory):   # every folder a command searches for headers, however passed
    dirs, i = [], 0
    while i < len(args):
        flag = next((f for f in ("-isystem", "-iquote", "-idirafter", "-I") if args[i].startswith(f)), None)
        if flag:
            if args[i] == flag:
                i += 1
                dirs.append(args[i] if i < len(args) else "")
            else:
                dirs.append(args[i][len(flag):])
        i += 1
    return [os.path.join(directory, d) for d in dirs]

# A folder of the sources (src/gui), src itself or a folder above it as an include folder hands a
# library the headers of every floor by their bare or their library's names: a library sees ours only
# through its floor's root under the build, which holds the floors below it.
def sources_folder(d):
    real = os.path.realpath(d) + "/"
    return real.startswith(src) or src.startswith(real)

# The floors, lowest first (TAVO_LIBS), and the floor of a library folder.
top = open(os.path.join(root, "CMakeLists.txt")).read()
floors = re.search(r"set\(TAVO_LIBS([^)]*)\)", top).group(1).split()
floor_of = functools.partial(layer_floors.floor_of, floors)

# The libraries an include folder lends by their path: each folder (or link) in it, two levels down, that
# is a library's folder under src. The folder may lie anywhere (a floor's root lies in the build folder,
# which may stand beside the checkout); one that holds the sources is named by sources_folder() already.
@functools.lru_cache(maxsize=None)
def lent_libraries(d):
    found = []
    if src.startswith(os.path.realpath(d) + "/"):
        return found
    def walk(folder, depth):
        try:
            names = sorted(os.listdir(folder))
        except OSError:
            return
        for name in names:
            full = os.path.join(folder, name)
            real = os.path.realpath(full)
            if not os.path.isdir(real):
                continue
            if (real + "/").startswith(src):
                found.append(os.path.relpath(real, src))
            elif depth < 2 and not os.path.islink(full):
                walk(full, depth + 1)
    walk(d, 0)
    return found

bad = 0
core_entry = None
seen = 0
told = set()
told_folders = set()
for e in json.load(open(commands)):
    path = os.path.realpath(os.path.join(e["directory"], e["file"]))
    if not path.startswith(src):
        continue
    rel = path[len(src):]
    args = shlex.split(e["command"]) if "command" in e else e["arguments"]
    library = os.path.dirname(rel)
    folders = [d for d in include_dirs(args, e["directory"]) if sources_folder(d)]
    if folders and library not in told_folders:
        told_folders.add(library)
        print(f"check_floor_flags: src/{rel} (and the rest of src/{library}) searches {' '.join(folders)} for "
              "headers: a library sees the sources' headers only through its floor's include root")
        bad = 1
    # Any one source's folders, its library's or its own (a source's INCLUDE_DIRECTORIES): none lends a
    # library of a floor above the source's.
    own = floor_of(library)
    if own >= 0 and not rel.startswith(("gui/", "app/")):
        for d in include_dirs(args, e["directory"]):
            above = sorted({lib for lib in lent_libraries(d) if floor_of(lib) > own})
            if above and (rel, d) not in told_folders:
                told_folders.add((rel, d))
                print(f"check_floor_flags: src/{rel} searches {d} for headers, which holds "
                      f"{', '.join('src/' + a for a in above)} of a floor above src/{library}")
                bad = 1
    if rel.startswith(allowed):
        continue
    seen += 1
    hits = [a for a in args if widget_flag.search(a)]
    hits += [d for d in include_dirs(args, e["directory"]) if any(os.path.isdir(os.path.join(d, m)) for m in widget_modules)]
    if hits and library not in told:
        told.add(library)
        print(f"check_floor_flags: src/{rel} (and the rest of src/{library}) compiles with {' '.join(hits)}: "
              "a library below the window links the widgets only privately and sees no folder that holds "
              "their headers")
        bad = 1
    if rel.startswith("core/") and rel.endswith(".cpp") and core_entry is None:
        core_entry = (e["directory"], args, path)
if seen == 0 or core_entry is None:
    print("check_floor_flags: no source of the core in " + commands)
    sys.exit(1)

# The core's own command, on planted sources.
directory, args, path = core_entry
def compile_planted(name, text, only_preprocess=False):
    planted = os.path.join(work, f"{name}.cpp")
    with open(planted, "w") as f:
        f.write(text)
    try:
        cmd = []
        skip = False
        for a in args:
            if skip:
                skip = False
                continue
            if a in ("-o", "-c"):
                skip = True
                continue
            if a == path or a.startswith("-M"):
                continue
            cmd.append(a)
        cmd += ["-E" if only_preprocess else "-fsyntax-only", planted]
        r = subprocess.run(cmd, cwd=directory, capture_output=True, text=True)
        return r.returncode, r.stderr
    finally:
        os.remove(planted)

rc, err = compile_planted("qt_core", "#include <QString>\n#include <QImage>\n#include <QtCore/QString>\n"
                                     "#include <QtGui/QImage>\nint main() { return QString().size(); }\n")
if rc != 0:
    print("check_floor_flags: a core source of Qt's core and gui headers does not compile with the core's command:")
    print(err)
    sys.exit(1)
# Qt's widget headers as the system's include folders reach them, too (<x86_64-linux-gnu/qt5/QtWidgets/QFrame>).
system_spellings = [os.path.relpath(p, base) for base in ("/usr/include", "/usr/local/include")
                    for p in glob.glob(base + "/*/QtWidgets/QFrame") + glob.glob(base + "/*/*/QtWidgets/QFrame")]
# Each module the window links that brings the widgets by its folder and bare: its version header and a
# widget of it (the first class named "...Widget", else its first class: QSvgWidget, QPrintPreviewWidget).
def module_headers(module, folder):
    names = sorted(os.listdir(folder))
    classes = [n for n in names if re.fullmatch(r"Q[A-Z][A-Za-z0-9]*", n)]
    widget = next((n for n in classes if n.endswith("Widget")), classes[0] if classes else None)
    headers = [f"Qt{module}/Qt{module}Version", f"Qt{module}Version"]
    return headers + ([f"Qt{module}/{widget}", widget] if widget else [])
window_headers = [h for m in modules if m[2] == "window" for h in module_headers(m[0], m[1])]
for header in ["QFrame", "qspinbox.h", "QWidget", "QtWidgets/QFrame", "QtWidgets", "QtPrintSupport/QPrinter",
               "QPrinter", "qprinter.h"] + window_headers + system_spellings:
    rc, err = compile_planted("widget", f"#include <{header}>\n")
    if rc == 0:
        print(f"check_floor_flags: a core source that includes <{header}> compiles: the core sees the widgets")
        bad = 1
# The window's headers are found by the core by no name: not by their library's path, nor by their bare
# name or the sources' path, which an include folder of the sources would lend it.
window = os.path.join(src, "gui")
for header in sorted(h for h in os.listdir(window) if h.endswith(".h")):
    for name in (header, "gui/" + header, "src/gui/" + header):
        rc, err = compile_planted("window_header", f'#include "{name}"\n', only_preprocess=True)
        if rc == 0 or f"{name}: No such file" not in err and f"'{name}' file not found" not in err:
            print(f'check_floor_flags: a core source finds "{name}" of the window: the core sees its headers')
            bad = 1
sys.exit(bad)
EOF
echo "check_floor_flags: the libraries below the window compile without the widgets"
