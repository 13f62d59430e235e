#!/usr/bin/env bash
# Checks the layers of the libraries under src/: every library includes headers of its own floor
# or below only, by their library's path (a path with ".." or from "/" leaves the floor's include
# root: the compiler finds "../gui/x.h" beside the including file and <../gui/...> beside the include
# root), in every form an include can take, none named by a macro and none reached through a link;
# names no type that only a floor above it defines (a declaration such as `class MainWindow; extern
# MainWindow* w;` climbs as an include does); names none of our headers by a name its floor's root
# does not hold ("fixed_text.h": only an include folder of the sources would find it); links only
# libraries below it, and the widget modules only in the platform (privately) and the window; is given
# no include folder but its floor's root (read from the CMake files); and only gui, platform and app
# name a widget type or header, however written (`class QFrame;`, <QFrame>, <qframe.h>,
# <QtWidgets/...>, <QPrinter>, `class QSvgWidget;`), or include a header of the platform that reaches one
# by an include or a declaration: every name in the header folders of the Qt modules that the window
# links and that bring the widgets counts (QtWidgets, QtPrintSupport, QtSvg today).
# The floors are TAVO_LIBS in the top-level CMakeLists.txt, lowest first.
# TAVO_QT_WIDGETS_DIR names Qt's widget header folder where the usual places lack it.
# The names the preprocessor builds and the options the build gives a source are read from the build's
# own commands (compile_commands.json of the build folder, which may lie outside the checkout).
# usage: scripts/check_layers.sh [source-dir] [build-dir]   (build-dir: source-dir/build by default)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=${1:-$(cd "$here/.." && pwd)}
build=$(cd "${2:-$root/build}" 2>/dev/null && pwd) || build=${2:-$root/build}
cd "$root"
status=0

floors=$(sed -n '/^set(TAVO_LIBS/,/)/p' CMakeLists.txt | sed 's/set(TAVO_LIBS//; s/)//' | tr -s ' \n' ' ')
[ -n "${floors// /}" ] || { echo "check_layers: no TAVO_LIBS in CMakeLists.txt"; exit 1; }

# Every header name of a Qt module that brings the widgets and that the window links is a widget name
# (QFrame, qframe.h, QtWidgets; QPrinter; QSvgWidget): read from the window's CMake files and Qt's
# installed header folders by scripts/qt_widget_modules.sh. Its other lines name the installed modules
# that bring the widgets but that the window does not link: no library below the window links those.
modules=$(mktemp "${TMPDIR:-/tmp}/widget_modules.XXXXXX")
widget_names=$(mktemp "${TMPDIR:-/tmp}/widget_names.XXXXXX")
trap 'rm -f "$modules" "$widget_names"' EXIT
bash "$here/qt_widget_modules.sh" "$root" >"$modules" || { echo "check_layers: the widget modules cannot be named"; exit 1; }
while read -r module folder linked; do
  if [ "$linked" = window ]; then ls "$folder"; fi
done <"$modules" >"$widget_names"
[ -s "$widget_names" ] || { echo "check_layers: no widget names read"; exit 1; }
# Every file of code under src/, each header form (.hpp, .inl, ...) and a header without extension among them.
code_files=(-name '*.h' -o -name '*.hh' -o -name '*.hpp' -o -name '*.hxx' -o -name '*.inc' -o -name '*.inl' -o -name '*.ipp'
            -o -name '*.tcc' -o -name '*.cpp' -o -name '*.cc' -o -name '*.cxx' -o -name '*.c' -o ! -name '*.*')
mapfile -t all_sources < <(find src -type f \( "${code_files[@]}" \) | sort)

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
PYTHONDONTWRITEBYTECODE=1 PYTHONPATH="$here${PYTHONPATH:+:$PYTHONPATH}" python3 - "$floors" "$widget_names" "$modules" "$build" <<'PY' || status=1
import bisect, functools, glob, os, re, sys

import layer_floors

floors = sys.argv[1].split()
widgets = set(open(sys.argv[2]).read().split())
# "<Module> <folder> window|-" of every installed Qt module that brings the widgets.
widget_modules = [line.split() for line in open(sys.argv[3]) if line.strip()]
window_folders = {os.path.basename(m[1]) for m in widget_modules if m[2] == "window"}
HEADERS = (".h", ".hh", ".hpp", ".hxx", ".inc", ".inl", ".ipp", ".tcc")
CODE = HEADERS + (".cpp", ".cc", ".cxx", ".c")
bad = False

def say(text):
    global bad
    print(text)
    bad = True

floor_of = functools.partial(layer_floors.floor_of, floors)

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
# A line directive (#line 5 "x.h", or GNU's # 5 "x.h") names another place for the code after it: the
# preprocessor's markers, by which the check names a line, would then lead elsewhere.
LINE_DIRECTIVE = re.compile(r"^[ \t\f\v]*(?:#|%:)[ \t\f\v]*(?:line\b[ \t\f\v]*|(?=[0-9]))(.*)$", re.M)

def blanked(m):   # a comment, a raw string or a character: spaces, its line ends kept
    t = m.group()
    return t if t[0] == '"' or t[0].isdigit() or t[0] == "." else re.sub(r"[^\n]", " ", t)

WORD = re.compile(r"[A-Za-z_][A-Za-z0-9_]*")
STRINGS = re.compile(r'"(?:[^"\\\n]|\\.)*"?')

def widget_named(data):
    """(line, name) of the first widget type named in the code of `data` (a declaration such as
    `class QWidget;`, a parameter, a return type), or None: comments, strings and directives left out."""
    text = LEX.sub(blanked, data.replace("\r\n", "\n").replace("\r", "\n"))
    text = STRINGS.sub(lambda m: " " * len(m.group()), text)
    for number, line in enumerate(text.split("\n"), 1):
        if re.match(r"[ \t\f\v]*(#|%:)", line):
            continue
        for w in WORD.findall(line):
            if w in widgets:
                return number, w
    return None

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
    for m in LINE_DIRECTIVE.finditer(text):
        k = bisect.bisect_right(starts, m.start()) - 1
        found.append((lines[k] + text.count("\n", starts[k], m.start()), "line", " ".join(m.group(1).split())))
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
        elif name in files and (name.endswith(CODE) or "." not in name):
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

# Our files by every tail of their path ("fixed_text.h", "gui/fixed_text.h"): an include that the floor's
# root does not resolve but that names one of them is found only through another include folder.
by_tail = {}
for s_path in sources:
    parts = s_path.split("/")[1:]
    for k in range(len(parts)):
        by_tail.setdefault("/".join(parts[k:]), s_path)

def widget_name(name):
    parts = name.split("/")
    return parts[-1] in widgets or any(p in window_folders for p in parts)

# A file's includes, and for each of our headers the widget it reaches through our headers.
read, edges, direct = {}, {}, {}
queue = list(sources)
while queue:
    path = queue.pop()
    if path in read:
        continue
    with open(path, encoding="latin-1") as f:
        data = f.read()
    read[path] = includes(data)
    edges[path], direct[path] = [], None
    named = widget_named(data)
    if named:
        direct[path] = (f"{path}:{named[0]}", f"type {named[1]}")
    for line, form, name in read[path]:
        if form in ("macro", "line"):
            continue
        if widget_name(name) and direct[path] is None:
            direct[path] = (f"{path}:{line}", f"<{name}>")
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
        if form == "line":
            say(f"{path}:{line}: {d} has a line directive ({name}): it names another file or line for the code "
                "after it, where the check could not find what the preprocessor builds there")
            continue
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
        if target is None and name in by_tail:
            found = by_tail[name]
            say(f"{path}:{line}: {d} includes {written}, which names {found} ({owner(found)}) by a name its "
                "floor's include root does not hold: only another include folder finds it; name a header "
                "by its library's path")
            continue
        spelled = name.split("/")[0] if "/" in name else ""
        f = floor_of(owner(target)) if target else floor_of(os.path.dirname(name)) if spelled else -1
        if f > own:
            say(f"{path}:{line}: {d} includes {written} from {floors[f]}, a floor above it")
        elif target and below_window(d) and not below_window(owner(target)):
            reached = widget_reached(target)
            if reached:
                say(f"{path}:{line}: {d} includes {written}, which reaches the widget {reached[1]} "
                    f"({reached[0]}): a header a library below the window includes holds no widget")

# The core's rooms, lowest first (TAVO_CORE_ROOMS in src/core/CMakeLists.txt), as the libraries have floors:
# a module of the core (a header and its source, by the name without extension) includes modules of its own
# room or of a room below only, and every module has a room.
room_of, rooms = {}, []
core_cmake = os.path.join("src", "core", "CMakeLists.txt")
if os.path.isfile(core_cmake):
    m = re.search(r"set\(TAVO_CORE_ROOMS([^)]*)\)", re.sub(r"#[^\n]*", "", open(core_cmake, encoding="latin-1").read()))
    for k, entry in enumerate(m.group(1).split() if m else []):
        room, _, modules = entry.partition(":")
        rooms.append(room)
        for module in modules.split(","):
            room_of[module] = k
    if not rooms:
        say(f"{core_cmake}: no TAVO_CORE_ROOMS: the core's modules have no order of rooms")
def module_of(path):
    return os.path.splitext(os.path.basename(path))[0]
if rooms:
    for path in sorted(read):
        if owner(path) != "core":
            continue
        here_room = room_of.get(module_of(path))
        if here_room is None:
            say(f"{path}: module {module_of(path)} of the core has no room in TAVO_CORE_ROOMS ({core_cmake})")
            continue
        for line, form, name in read[path]:
            target = None if form in ("macro", "line") else resolve(path, form, name)
            if not target or owner(target) != "core":
                continue
            there = room_of.get(module_of(target))
            if there is not None and there > here_room:
                written = f"<{name}>" if form == "<" else f'"{name}"'
                say(f"{path}:{line}: core's room {rooms[here_room]} includes {written} of the room "
                    f"{rooms[there]}, a room above it (the rooms, lowest first: {' '.join(rooms)})")

# The build's own word on the floors: what each library links and where it looks for headers, read
# from every CMake file that makes or changes a library (the top, cmake/, src/). A library links only
# libraries below it, the widget modules only in the platform and there privately, and it sees headers
# through its floor's include root only: an include folder of the sources (src/gui, src) would hand it
# a higher floor's headers by their bare names.
target_floor = {"tavo_" + lib.replace("/", "_"): i for i, lib in enumerate(floors)}
# A module by every name a link takes: Qt5::Widgets, ${Qt5Widgets_LIBRARIES}, the bare library name
# Qt5Widgets, -lQt5Widgets, or its file (.../libQt5Widgets.so).
WIDGET_MODULE = re.compile(r"^(?:Qt5?::|\$\{Qt5|Qt5|-l:?(?:lib)?Qt5|.*/libQt5)(?:" + "|".join(re.escape(m[0]) for m in widget_modules) +
                           r")(?:$|_LIBRARIES\}|\.so[.0-9]*$|\.a$)")
KEYWORDS = {"PUBLIC", "PRIVATE", "INTERFACE", "LINK_PUBLIC", "LINK_PRIVATE", "LINK_INTERFACE_LIBRARIES",
            "SYSTEM", "BEFORE", "AFTER", "DEPS", "PRIVATE_DEPS"}
FLOOR_ROOT = "${CMAKE_BINARY_DIR}/floors/"
COMMAND = re.compile(r"\b([A-Za-z_][A-Za-z0-9_]*)[ \t]*\(")
ARG = re.compile(r'"(?:[^"\\]|\\.)*"|\[(=*)\[.*?\]\1\]|[^\s()"]+', re.S)

def cmake_commands(text):   # (line, name, [args]) of every command call, comments left out
    text = re.sub(r"#\[(=*)\[.*?\]\1\]", lambda m: re.sub(r"[^\n]", " ", m.group()), text, flags=re.S)
    text = "\n".join(re.sub(r'^((?:[^#"]|"(?:[^"\\]|\\.)*")*)#.*$', r"\1", l) for l in text.split("\n"))
    at = 0
    while True:
        m = COMMAND.search(text, at)
        if not m:
            return
        depth, i = 1, m.end()
        while i < len(text) and depth:
            depth += {"(": 1, ")": -1}.get(text[i], 0)
            i += 1
        body = text[m.end():i - 1]
        args = [a.group().strip('"') for a in ARG.finditer(body) if not a.group().startswith("[")]
        yield text.count("\n", 0, m.start()) + 1, m.group(1).lower(), args
        at = m.end() if m.group(1).lower() in ("function", "macro", "foreach", "if", "elseif", "while") else i

cmake_files = ["CMakeLists.txt"] + sorted(glob.glob("cmake/*.cmake"))
for top, dirs, files in os.walk("src"):
    dirs.sort()
    if "CMakeLists.txt" in files:
        cmake_files.append(os.path.join(top, "CMakeLists.txt"))

# A link written as a linker flag counts as the link it makes: -Wl,--no-as-needed,-lQt5Widgets and
# LINKER:-lQt5Widgets link the widgets as Qt5::Widgets does.
def link_items(items):
    out = []
    for item in items:
        for part in item.split(";"):
            if "$<" in part:
                # A generator expression links what it names ($<LINK_ONLY:tavo_gui>, $<$<CONFIG:Release>:Qt5::Widgets>).
                out += [p for p in re.findall(r"Qt5?::\w+|\$\{\w+\}|[-\w./+]+", part)]
            elif part.startswith("-Wl,"):
                out += [p for p in part[4:].split(",") if p]
            elif part.startswith("LINKER:"):
                out += [p for p in part[7:].split(",") if p]
            elif part.startswith("-Xlinker"):
                out.append(part[8:].lstrip("="))
            else:
                out.append(part)
    # "-l Qt5Widgets" as two words is one link.
    return [("-l" + b) if a in ("-l", "--library") else b for a, b in zip([""] + out, out) if b not in ("-l", "--library")]

def judge_link(where, d, own, item, kind):
    if item in target_floor and target_floor[item] >= own:
        say(f"{where}: {d} links {item}, not a floor below it")
    elif WIDGET_MODULE.match(item) and below_window(d):
        say(f"{where}: {d} links {item}, a widget module: only the window links them, and the platform privately")
    elif WIDGET_MODULE.match(item) and d.startswith("platform") and kind != "PRIVATE":
        say(f"{where}: {d} links {item} for the libraries above it too: the platform links the widget "
            "modules privately (PRIVATE_DEPS), so that the libraries above it do not see them")

for cf in cmake_files:
    if not os.path.isfile(cf):
        continue
    here = owner(cf) if cf.startswith("src/") else None   # the library of a src/ folder's CMakeLists
    if here == "app":
        continue
    with open(cf, encoding="latin-1") as f:
        text = f.read()
    for line, cmd, args in cmake_commands(text):
        where = f"{cf}:{line}"
        if cmd == "include_directories":
            say(f"{where}: include_directories gives the libraries made after it another include folder "
                f"({' '.join(args)}): a library sees headers through its floor's include root only")
            continue
        if cmd in ("link_libraries", "add_link_options"):
            for item in link_items(args):
                if item in target_floor or WIDGET_MODULE.match(item):
                    say(f"{where}: link_libraries links {item} to every library made below it: "
                        "a library declares its links in its tavo_library")
            continue
        if cmd in ("set_source_files_properties", "set_property") and (cmd != "set_property" or args[:1] == ["SOURCE"]):
            # A source's own include folder hands it headers its library's floor root does not hold.
            for k, a in enumerate(args):
                flags = " ".join(args[k + 1:])
                if a == "INCLUDE_DIRECTORIES" or (a in ("COMPILE_OPTIONS", "COMPILE_FLAGS") and
                                                  re.search(r"(^|\s)-(I|isystem|iquote|idirafter)", flags)):
                    say(f"{where}: a source is given {a} by hand ({' '.join(args)}): a source sees headers "
                        "through its library's floor root only")
                    break
            continue
        if cmd == "target_sources" and args and args[0] in target_floor:
            say(f"{where}: {floors[target_floor[args[0]]]} is given sources by target_sources ({' '.join(args[1:])}): "
                "a library's sources are its own folder's, gathered by its tavo_library")
            continue
        if cmd not in ("tavo_library", "target_link_libraries", "target_link_options", "target_include_directories",
                       "set_property", "set_target_properties") or not args:
            continue
        if cmd == "tavo_library":
            target, rest = "tavo_" + args[0], args[1:]
            lib = floors[target_floor[target]] if target in target_floor else here
        else:
            target, rest = args[0], args[1:]
            if cmd == "set_property":
                target = rest[0] if args[0] == "TARGET" and rest else ""
            lib = floors[target_floor[target]] if target in target_floor else None
            if target.startswith("tavo_${"):
                lib = "every library"
        if lib is None:
            continue
        own = floor_of(lib) if lib in floors else len(floors)
        if cmd in ("set_property", "set_target_properties"):
            touched = [a for a in rest if re.search(r"(INCLUDE_DIRECTORIES|LINK_LIBRARIES)$", a)]
            if touched:
                say(f"{where}: {lib} has {touched[0]} set by hand: a library's links and include folders "
                    "are its tavo_library's")
            # A widget module among its link options or flags (LINK_OPTIONS, LINK_FLAGS) is a link too.
            elif lib in floors and any(re.search(r"LINK_(OPTIONS|FLAGS)$", a) for a in rest):
                for item in link_items(" ".join(rest).split()):
                    if WIDGET_MODULE.match(item):
                        judge_link(where, lib, own, item, "")
            continue
        kind = ""
        for item in (rest if cmd == "target_include_directories" else link_items(rest)):
            if item in KEYWORDS:
                kind = {"DEPS": "PUBLIC", "PRIVATE_DEPS": "PRIVATE", "LINK_PRIVATE": "PRIVATE"}.get(item, item)
                continue
            if cmd == "target_include_directories":
                if not item.startswith(FLOOR_ROOT):
                    say(f"{where}: {lib} is given the include folder {item}: a library sees headers through "
                        "its floor's include root only (${CMAKE_BINARY_DIR}/floors/<library>)")
            elif lib in floors:
                judge_link(where, lib, own, item, kind)


_lines = {}
def open_lines(path):
    if path not in _lines:
        try:
            with open(path, encoding="latin-1") as f:
                _lines[path] = f.read().replace("\r\n", "\n").split("\n")
        except OSError:
            _lines[path] = []
    return _lines[path]

TYPE_DEFINED = re.compile(r"^(?:class|struct|enum)[ \t]+(?:(?:class|struct)[ \t]+)?([A-Za-z_][A-Za-z0-9_]*)[ \t]*(?:final[ \t]*)?[:{]", re.M)
type_home = {}
for s_path in sources:
    if (s_path.endswith(HEADERS) or "." not in os.path.basename(s_path)) and floor_of(owner(s_path)) >= 0:
        with open(s_path, encoding="latin-1") as f:
            for name in TYPE_DEFINED.findall(f.read()):
                home = floor_of(owner(s_path))
                type_home[name] = min(home, type_home.get(name, home))
import json, shlex, shutil, subprocess, tempfile
from concurrent.futures import ThreadPoolExecutor
# The build's own commands (compile_commands.json): each source is preprocessed as the compiler reads it,
# with its definitions, include folders, forced includes and the real system headers; the floors' include
# roots are this tree's src, so that the copy the plants change is what is read. The build's checkout
# and folder are named by its CMakeCache.txt.
build_dir = sys.argv[4]
commands_file = os.path.join(build_dir, "compile_commands.json")
cache = {}
if os.path.isfile(os.path.join(build_dir, "CMakeCache.txt")):
    for cline in open(os.path.join(build_dir, "CMakeCache.txt"), encoding="latin-1"):
        key, _, value = cline.rstrip("\n").partition("=")
        cache[key.split(":")[0]] = value
if not os.path.isfile(commands_file) or "CMAKE_HOME_DIRECTORY" not in cache:
    say(f"check_layers: no {commands_file} with its CMakeCache.txt: configure the build first, the floors are "
        "checked from the commands it runs")
    entries = {}
else:
    built_root = os.path.realpath(cache["CMAKE_HOME_DIRECTORY"])
    built_dir = os.path.realpath(cache.get("CMAKE_CACHEFILE_DIR", build_dir))
    floor_roots = os.path.join(built_dir, "floors") + "/"
    entries = {}
    for e in json.load(open(commands_file)):
        full = os.path.realpath(os.path.join(e["directory"], e["file"]))
        if full.startswith(built_root + "/src/") and not full.startswith(built_dir + "/"):
            entries.setdefault(os.path.relpath(full, built_root), e)
tree = os.getcwd()
LAUNCHERS = {"ccache", "sccache", "distcc", "icecc", "buildcache"}
def command_args(e):   # the compiler and its arguments, a launcher (ccache) or an assignment before it left out
    args = shlex.split(e["command"]) if "command" in e else list(e["arguments"])
    while args and (os.path.basename(args[0]) in LAUNCHERS or re.match(r"[A-Za-z_][A-Za-z0-9_]*=", args[0])):
        args = args[1:]
    return args
def in_tree(p, directory):   # a path of the build's command as this tree has it (one not there: as written)
    real = os.path.realpath(os.path.join(directory, p))
    if not os.path.exists(real):
        return p
    if (real + "/").startswith(floor_roots) or real + "/" == floor_roots:
        return os.path.join(tree, "src")
    if real.startswith(built_root + "/") and not (real + "/").startswith(built_dir + "/"):
        return os.path.join(tree, os.path.relpath(real, built_root))
    return real
PATH_FLAGS = ("-isystem", "-iquote", "-idirafter", "-include", "-imacros", "-I")
def options(args):   # (flag, value) of every option of a command, the joined spellings split
    out, i = [], 1
    while i < len(args):
        a = args[i]
        flag = next((f for f in PATH_FLAGS + ("-D", "-U", "-o", "-MF", "-MT", "-MQ", "-x") if a.startswith(f)), None)
        if a.startswith("--include="):
            out.append(("-include", a[len("--include="):]))
        elif a.startswith("--define-macro="):
            out.append(("-D", a[len("--define-macro="):]))
        elif flag and flag in ("-o", "-MF", "-MT", "-MQ", "-x") and a != flag:
            out.append((a, None))
        elif flag and a == flag:
            out.append((flag, args[i + 1] if i + 1 < len(args) else ""))
            i += 1
        elif flag and flag not in ("-o", "-MF", "-MT", "-MQ", "-x"):
            out.append((flag, a[len(flag):]))
        else:
            out.append((a, None))
        i += 1
    return out
def pass_command(e, path):
    args = command_args(e)
    source = os.path.realpath(os.path.join(e["directory"], e["file"]))
    cmd = [args[0]]
    for flag, value in options(args):
        # Outputs, dependency files and warnings left out; a definition passed on by -Wp, stays.
        if flag in ("-o", "-MF", "-MT", "-MQ", "-x", "-c") or (value is None and (
                flag.startswith("-M") or (flag.startswith("-W") and not (flag.startswith("-Wp,") and "-M" not in flag))
                or os.path.realpath(os.path.join(e["directory"], flag)) == source)):
            continue
        if flag in PATH_FLAGS:
            cmd += [flag, in_tree(value, e["directory"])]
        elif value is not None:
            cmd.append(flag + value)
        else:
            cmd.append(flag)
    # Last of all, an empty stand-in for a header the build does not find (a widget header a planted
    # include names), so that one missing header does not end the reading of the file.
    return cmd + ["-idirafter", stub_root, "-E", "-w", "-x", "c++", path]
stubs = tempfile.mkdtemp(prefix="tavo_layers_stubs.")
# The stand-ins' root lies deep in their folder, so that an include climbing by ".." (refused above, and
# in a header many sources read) finds its stand-in there too and ends no source's reading early.
stub_root = os.path.join(stubs, *["up"] * 16)
for stub_path in read:
    for line, form, name in read[stub_path]:
        if form in ("macro", "line") or name.startswith("/"):
            continue
        stub = os.path.normpath(os.path.join(stub_root, name))
        if not stub.startswith(stubs + "/"):
            continue
        os.makedirs(os.path.dirname(stub), exist_ok=True)
        open(stub, "a").close()

# The build's options of a library below the window are judged as its includes are: a header forced
# into a source (-include, -imacros) by the floor of the header it names, a definition (-D) by the names
# it spells (a widget, a type of a floor above), wherever the build gave them (the library, one source,
# what it links, the top).
told_option = set()
for rel in sorted(entries):
    d = owner(rel)
    own = floor_of(d)
    if d == "app" or own < 0:
        continue
    e = entries[rel]
    args = command_args(e)
    folders = [os.path.join(e["directory"], v) for f, v in options(args) if f in ("-I", "-isystem", "-iquote", "-idirafter")]
    for flag, value in options(args):
        if flag in ("-include", "-imacros"):
            key = (d, flag, value)
            if key in told_option:
                continue
            found = None
            for c in ([value] if os.path.isabs(value) else [os.path.join(e["directory"], value)] + [os.path.join(f, value) for f in folders]):
                if os.path.isfile(c):
                    found = os.path.realpath(c)
                    break
            there = os.path.relpath(found, built_root) if found and found.startswith(built_root + "/src/") else None
            if below_window(d) and (widget_name(value) or (found and widget_name(found))):
                told_option.add(key)
                say(f"{rel}: widget <{value}> outside gui and platform, forced into the source by its compile "
                    f"command ({flag} {value})")
            elif there and floor_of(owner(there)) > own:
                told_option.add(key)
                say(f"{rel}: {d} includes <{value}> from {floors[floor_of(owner(there))]}, a floor above it, forced "
                    f"into the source by its compile command ({flag} {value})")
        elif flag == "-D":
            for w in set(WORD.findall(value)):
                key = (d, flag, value, w)
                if key in told_option:
                    continue
                if below_window(d) and w in widgets:
                    told_option.add(key)
                    say(f"{rel}: widget <{w}> outside gui and platform, named by its compile command (-D{value})")
                elif w in type_home and type_home[w] > own:
                    told_option.add(key)
                    say(f"{rel}: {d} names {w}, a type of {floors[type_home[w]]}, a floor above it, by its compile "
                        f"command (-D{value})")

# A widget type built by the preprocessor (a macro's body, a token paste by ## or %:%:, a name split by a
# backslash line end, a directive spelled %:define, a paste under the build's or the system's macros) is
# named in no line a reader sees: each source below the window is preprocessed with its own command,
# each header no source reaches with a command of its library, and a widget name in what comes out is
# named at the line cpp's markers give. So is a type of a higher floor (the window's own MainWindow among
# them), at home on the lowest floor whose headers define it, as the check of the written types below
# finds it.
below = [p for p in sorted(read) if below_window(owner(p)) and owner(p) != "app"]
reached = set()
def reach_from(p):
    for t in edges.get(p, []):
        if t not in reached:
            reached.add(t)
            reach_from(t)
by_folder = {}
for rel in sorted(entries):
    by_folder.setdefault(owner(rel), entries[rel])
jobs = []
for p in below:
    if p in entries:
        jobs.append((p, entries[p]))
        reach_from(p)
for p in below:
    if p not in entries and p not in reached:
        e = by_folder.get(owner(p)) or by_folder.get("core")
        if e:
            jobs.append((p, e))
MARK = re.compile(r'^# (\d+) "((?:[^"\\]|\\.)*)"[^\n]*\n', re.M)
def preprocessed(job):
    path, e = job
    try:
        r = subprocess.run(pass_command(e, os.path.join(tree, path)), cwd=e["directory"], stdout=subprocess.PIPE,
                           stderr=subprocess.PIPE, text=True, errors="replace")
    except OSError as error:
        return path, "", str(error)
    return path, r.stdout, (r.stderr.strip().split("\n") or [""])[-1]
src_prefix = os.path.realpath("src") + "/"
told = set()
def tree_file(name, cached={}):   # src/<...> of a file the markers name, in this tree or the build's checkout
    if name not in cached:
        real = os.path.realpath(name)
        cached[name] = (os.path.relpath(real, tree) if real.startswith(src_prefix) else
                        os.path.relpath(real, built_root) if entries and real.startswith(built_root + "/src/") else None)
    return cached[name]
told_read = set()
with ThreadPoolExecutor(max_workers=min(8, os.cpu_count() or 4)) as pool:
    for path, out, error in pool.map(preprocessed, jobs):
        # A reading that yields nothing would pass every name: the command must read the file.
        if not out.strip():
            say(f"{path}: its compile command from {commands_file} read nothing ({error}): the names the "
                "preprocessor builds cannot be checked")
        # The markers are read before anything is blanked: each names the file and line of the text after it.
        pieces = MARK.split(out)
        # Whatever the command makes the source read, by any road (an include, a forced include, a
        # precompiled header the build makes): a file of a floor above it, or a widget header, climbs, and in
        # the core a module of a room above the source's.
        here_floor = floor_of(owner(path))
        for k in range(1, len(pieces) - 2, 3):
            name = pieces[k + 1].replace('\\"', '"').replace("\\\\", "\\")
            read_file = tree_file(name)
            if (read_file and owner(path) == "core" and owner(read_file) == "core" and (path, read_file) not in told_read
                    and room_of.get(module_of(read_file), -1) > room_of.get(module_of(path), len(rooms))):
                told_read.add((path, read_file))
                say(f"{path}: core's room {rooms[room_of[module_of(path)]]} reads {read_file} of the room "
                    f"{rooms[room_of[module_of(read_file)]]}, a room above it, as its compile command has it read")
            key = (owner(path), name)
            if key in told_read:
                continue
            told_read.add(key)
            if read_file and floor_of(owner(read_file)) > here_floor:
                say(f"{path}: {owner(path)} reads {read_file} of {floors[floor_of(owner(read_file))]}, a floor above "
                    "it, as its compile command has it read")
            elif not read_file and below_window(owner(path)) and any(
                    part in window_folders for part in os.path.normpath(name).split("/")):
                say(f"{path}: widget header {name} outside gui and platform, as its compile command has it read")
        for k in range(1, len(pieces) - 2, 3):
            at_file = tree_file(pieces[k + 1].replace('\\"', '"').replace("\\\\", "\\"))
            if not at_file or not below_window(owner(at_file)) or owner(at_file) == "app":
                continue
            own = floor_of(owner(at_file))
            text = STRINGS.sub(lambda m: " " * len(m.group()), LEX.sub(blanked, pieces[k + 2]))
            for n, line in enumerate(text.split("\n")):
                at_line = int(pieces[k]) + n
                for w in set(WORD.findall(line)):
                    climbs = w in type_home and type_home[w] > own
                    if w not in widgets and not climbs:
                        continue
                    key = (at_file, at_line, w)
                    if key in told:
                        continue
                    told.add(key)
                    written = open_lines(at_file)
                    seen = written[at_line - 1] if 0 < at_line <= len(written) else ""
                    # A name written on its line is the word checks' to name.
                    if w in WORD.findall(STRINGS.sub("", LEX.sub(blanked, seen))):
                        continue
                    if w in widgets:
                        say(f"{at_file}:{at_line}: widget <{w}> outside gui and platform, a name the "
                            "preprocessor builds: name no widget however spelled")
                    else:
                        say(f"{at_file}:{at_line}: {owner(at_file)} names {w}, a type of "
                            f"{floors[type_home[w]]}, a floor above it, a name the preprocessor builds")
shutil.rmtree(stubs, ignore_errors=True)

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
} | awk -v floors="$floors" "$floor_functions"'
BEGIN { bad = 0 }
$1 == "W" {
  d = owner($2)
  if (d == "app" || d == "gui" || d ~ /^platform\//) next
  printf "%s:%s: widget <%s> outside gui and platform\n", $2, $3, $4; bad = 1
}
END {
  if (bad) { print "check_layers: the floors, lowest first: " floors; exit 1 }
}' || status=1

# A type is at home on the lowest floor whose headers define it at file level (a class, struct or
# enum with a body or a base); a library that names a type whose every home is above it climbs.
mapfile -t headers < <(find src -type f \( "${code_files[@]}" \) ! -name '*.c' ! -name '*.cc' ! -name '*.cpp' ! -name '*.cxx' ! -path 'src/app/*' | sort)
mapfile -t sources < <(find src -type f \( "${code_files[@]}" \) ! -path 'src/app/*' | sort)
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
