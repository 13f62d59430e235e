#!/usr/bin/env bash
# Proves scripts/check_floor_flags.sh on copies of the build's compile commands: it passes them as they
# are, and names each planted fault, one copy each, in the core's commands: an include folder of the
# sources (src/gui) and the sources' root as the build would lend them to the core from its CMakeLists
# or the top, the print support and the vector pictures' module (QtSvg) linked by the core (their
# definitions and include folders), the vector pictures' header folder alone, and an include root
# beside the core's that holds a link to the window's folder, as a floor's root would if it linked a
# floor above it, and the window's include root given to one core source alone, as the build folder has it
# and as a root outside the checkout (the build folder may lie anywhere).
# usage: scripts/check_floor_flags_plants.sh [build-dir] [source-dir]
set -euo pipefail
root=$(cd "${2:-$(dirname "$0")/..}" && pwd)
build=${1:-$root/build}
[ -f "$build/compile_commands.json" ] || { echo "check_floor_flags_plants: no $build/compile_commands.json"; exit 1; }
check=$(cd "$(dirname "$0")" && pwd)/check_floor_flags.sh
work=$(mktemp -d "${TMPDIR:-/tmp}/check_floor_flags_plants.XXXXXX")
trap 'rm -rf "$work"' EXIT

bash "$check" "$build" "$root" >/dev/null ||
  { echo "check_floor_flags fails the build as it is"; exit 1; }

python3 - "$build/compile_commands.json" "$root" "$work" "$check" "$(cd "$build" && pwd)" <<'EOF'
import glob, json, os, shlex, subprocess, sys

commands, root, work, check, build = sys.argv[1:6]
entries = json.load(open(commands))
src = os.path.join(root, "src")
qt = next((os.path.dirname(d) for d in glob.glob("/usr/include/*/qt5/QtPrintSupport") + glob.glob("/usr/include/qt5/QtPrintSupport")), None)
if not qt:
    print("check_floor_flags_plants: Qt's print-support headers not found")
    sys.exit(1)
window_link = os.path.join(work, "climbing_root")
os.makedirs(window_link)
os.symlink(os.path.join(src, "gui"), os.path.join(window_link, "gui"))

# Each plant: the flags added to every command of the core, and the texts the check must say.
plants = [
    ("an include folder of the sources", ["-I" + os.path.join(src, "gui")],
     [f"searches {src}/gui for headers", 'a core source finds "fixed_text.h" of the window']),
    ("the sources' root as an include folder", ["-isystem", root],
     [f"searches {root} for headers", 'a core source finds "src/gui/fixed_text.h" of the window']),
    ("the print support linked by the core", ["-DQT_PRINTSUPPORT_LIB", "-isystem", qt, "-isystem", qt + "/QtPrintSupport"],
     ["compiles with -DQT_PRINTSUPPORT_LIB", "a core source that includes <QPrinter> compiles",
      "a core source that includes <QtPrintSupport/QPrinter> compiles"]),
    ("the vector pictures' module linked by the core", ["-DQT_SVG_LIB", "-isystem", qt, "-isystem", qt + "/QtSvg"],
     ["compiles with -DQT_SVG_LIB", "a core source that includes <QSvgWidget> compiles",
      "a core source that includes <QtSvg/QSvgWidget> compiles"]),
    ("the vector pictures' header folder alone", ["-isystem", qt + "/QtSvg"],
     [f"compiles with {qt}/QtSvg", "a core source that includes <QtSvgVersion> compiles"]),
    ("a root that holds the window's folder", ["-I" + window_link],
     ['a core source finds "gui/fixed_text.h" of the window',
      f"searches {window_link} for headers, which holds src/gui of a floor above src/core"]),
    # One core source alone, as set_source_files_properties(... INCLUDE_DIRECTORIES ...) gives it, with the
    # window's floor root: the core's other sources, and the probes compiled with their command, see nothing.
    ("the window's include root on one core source", ["-I" + os.path.join(build, "floors", "gui")],
     [f"searches {os.path.join(build, 'floors', 'gui')} for headers, which holds src/gui of a floor above src/core"],
     "one"),
    # The same with a root outside the checkout, wherever the build folder lies: this plant's folder.
    ("a root outside the checkout that holds the window's folder on one core source", ["-I" + window_link],
     [f"searches {window_link} for headers, which holds src/gui of a floor above src/core"], "one"),
]
# The core's sources in the commands' order: the last takes a plant for one source.
core = [e["file"] for e in entries
        if os.path.realpath(os.path.join(e["directory"], e["file"])).startswith(os.path.join(os.path.realpath(src), "core") + "/")]

def planted_folder(k, flags, only):
    planted = []
    for e in entries:
        e = dict(e)
        if e["file"] in core and (not only or e["file"] == core[-1]):
            args = shlex.split(e.pop("command")) if "command" in e else list(e.pop("arguments"))
            e["arguments"] = args[:1] + flags + args[1:]
        planted.append(e)
    folder = os.path.join(work, f"plant{k}")
    os.makedirs(folder)
    with open(os.path.join(folder, "compile_commands.json"), "w") as f:
        json.dump(planted, f)
    return folder

# Each plant is checked in a copy of its own, side by side: the checks share nothing.
runs = [subprocess.Popen(["bash", check, planted_folder(k, flags, only), root], stdout=subprocess.PIPE,
                         stderr=subprocess.STDOUT, text=True)
        for k, (what, flags, says, *only) in enumerate(plants)]
missed = 0
for (what, flags, says, *only), run in zip(plants, runs):
    out = run.communicate()[0]
    if run.returncode == 0:
        print(f"check_floor_flags passed {what}")
        missed = 1
    for text in says:
        if text not in out:
            print(f"check_floor_flags did not say for {what}: {text}")
            missed = 1
    if missed:
        print("its report:\n" + out)
        for other in runs:
            other.kill()
        sys.exit(1)
print(f"check_floor_flags: every planted fault named ({len(plants)})")
EOF
