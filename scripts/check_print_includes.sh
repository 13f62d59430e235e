#!/usr/bin/env bash
# Checks that each room of the print includes only what it uses: every project include of a print source
# (src/core/print_*.cpp) is taken out in turn and the source compiled alone with its own command
# (-fsyntax-only); a source that still compiles names the include as unused. A source's own header stays.
# Reads the build's compile_commands.json (CMAKE_EXPORT_COMPILE_COMMANDS).
# usage: scripts/check_print_includes.sh [build-dir] [source-dir]   (JOBS=n compilers at once, default 3)
set -euo pipefail
root=${2:-$(cd "$(dirname "$0")/.." && pwd)}
build=${1:-$root/build}
commands="$build/compile_commands.json"
[ -f "$commands" ] || { echo "check_print_includes: no $commands; configure the build first"; exit 1; }
work=$(mktemp -d "${TMPDIR:-/tmp}/check_print_includes.XXXXXX")
trap 'rm -rf "$work"' EXIT

python3 - "$commands" "$root" "$work" "${JOBS:-3}" <<'PY'
import concurrent.futures, json, os, re, shlex, subprocess, sys

commands, root, work, jobs = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])
core = os.path.realpath(os.path.join(root, "src", "core")) + "/"
include = re.compile(r'^\s*#\s*include\s+"([^"]+)"')

trials = []
for e in json.load(open(commands)):
    path = os.path.realpath(os.path.join(e["directory"], e["file"]))
    name = os.path.basename(path)
    if not (path.startswith(core) and name.startswith("print_") and name.endswith(".cpp")):
        continue
    args = shlex.split(e["command"]) if "command" in e else list(e["arguments"])
    lines = open(path, encoding="utf-8").read().split("\n")
    own = "core/" + name[:-len(".cpp")] + ".h"   # a source includes its own header, used or not
    for n, line in enumerate(lines):
        m = include.match(line)
        if m and m.group(1) != own:
            trials.append((path, e["directory"], args, lines, n, m.group(1)))

if not trials:
    print("check_print_includes: no print source in the build's commands")
    sys.exit(1)

def compiles_without(trial, index):
    path, directory, args, lines, n, header = trial
    copy = os.path.join(work, "%d_%s" % (index, os.path.basename(path)))
    with open(copy, "w", encoding="utf-8") as f:
        f.write("\n".join(lines[:n] + ["// (taken out) " + lines[n]] + lines[n + 1:]))
    # The file's own command, on the copy, checking the syntax only.
    out, skip = [], False
    for a in args:
        if skip:
            skip = False
            continue
        if a == "-o":
            skip = True
            continue
        if a == "-c" or a.startswith("-o") and len(a) > 2 and a != "-o":
            continue
        if os.path.realpath(os.path.join(directory, a)) == path:
            a = copy
        out.append(a)
    out.append("-fsyntax-only")
    r = subprocess.run(out, cwd=directory, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return r.returncode == 0

unused = []
with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
    for trial, ok in zip(trials, pool.map(compiles_without, trials, range(len(trials)))):
        if ok:
            unused.append("%s: #include \"%s\" is unused (the source compiles without it)" %
                          (os.path.relpath(trial[0], root), trial[5]))
for u in unused:
    print(u)
print("check_print_includes: %d includes of the print's sources tried, %d unused" % (len(trials), len(unused)))
sys.exit(1 if unused else 0)
PY
