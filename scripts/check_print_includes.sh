#!/usr/bin/env bash
# Checks that each module of the core (src/core/*.cpp and *.h) includes what it uses and only that, in both
# directions, by the names a file writes:
#   - a file that uses a name declared by one header of the project only, or a name of the standard library,
#     includes that header itself (reaching it through another include is not enough);
#   - every header a file includes gives a name the file uses, or hands it on ("// IWYU pragma: export").
# A source may use what its own header (print_x.h for print_x.cpp) includes. The project's names are read
# with ctags from every header under src/ on the file's floor or below (TAVO_LIBS: a window header is no header
# the core could include); the standard library's from the table below.
# usage: scripts/check_print_includes.sh [build-dir] [source-dir] [file...]   (files default to the core's;
# the build directory is not read: the check reads the sources alone, so it needs no configured build)
set -euo pipefail
shift || true
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
shift || true
command -v ctags >/dev/null || { echo "check_print_includes: ctags (Universal Ctags) is needed"; exit 1; }
tags=$(mktemp "${TMPDIR:-/tmp}/check_print_includes.XXXXXX")
trap 'rm -f "$tags"' EXIT
(cd "$root/src" && find . -name '*.h' -print0 | xargs -0 ctags --language-force=c++ --c++-kinds=+px-l --fields=+Ks -o - ) >"$tags"

python3 - "$root" "$tags" "$@" <<'PY'
import collections, glob, os, re, sys

root, tags, files = sys.argv[1], sys.argv[2], sys.argv[3:]
src = os.path.join(root, "src")
if not files:
    files = sorted(glob.glob(os.path.join(src, "core", "*.cpp")) + glob.glob(os.path.join(src, "core", "*.h")))
floors = re.search(r"set\(TAVO_LIBS([^)]*)\)", open(os.path.join(root, "CMakeLists.txt")).read()).group(1).split()
def floor_of(path):   # the floor of a header or source under src/ (the longest library folder that holds it)
    folder = os.path.dirname(os.path.relpath(path, src) if os.path.isabs(path) else path)
    best, length = len(floors), 0
    for i, lib in enumerate(floors):
        if (folder == lib or folder.startswith(lib + "/")) and len(lib) > length:
            best, length = i, len(lib)
    return best

# The standard library's names by the header that declares them: std:: names, and the C functions a source
# may call without std::.
STD = {
    "algorithm": "min max sort stable_sort find find_if find_if_not any_of all_of none_of remove_if count_if reverse unique "
                 "max_element min_element fill copy transform lower_bound upper_bound clamp equal replace for_each minmax "
                 "mismatch search partition nth_element binary_search set_difference set_intersection",
    "array": "array", "cctype": "!isalnum !isdigit !isspace !isalpha !isupper !islower !tolower !toupper !isxdigit !isprint",
    "cmath": "!fabs !pow !sqrt !floor !ceil isfinite isnan isinf !nan !log10 !lround !llround !round !fmod !exp !log "
             "!fmin !fmax !trunc !modf !frexp !copysign signbit !atan2 !sin !cos !tan !hypot !cbrt NAN INFINITY HUGE_VAL",
    "cstdarg": "!va_list !va_start !va_end !va_copy !va_arg", "cstdint": "uint8_t uint16_t uint32_t uint64_t int8_t int16_t int32_t int64_t",
    "cstdio": "!FILE !snprintf !printf !fprintf !fputs !fputc !fopen !fclose !fwrite !fread !sprintf !vsnprintf !fflush "
              "!sscanf !vfprintf !fgets !putc !puts !ftell !fseek !tmpfile !perror !getc",
    "cstdlib": "!strtod !strtol !strtoul !atof !atoi !atol !malloc !free !realloc !calloc !getenv !exit !qsort !abort",
    "cstring": "!strlen !strcmp !strncmp !strchr !strrchr !strstr !memcpy !memset !memcmp !strncpy !strcpy !memmove !strcat "
               "!strerror !strspn !strcspn",
    "functional": "function", "initializer_list": "initializer_list", "limits": "numeric_limits",
    "map": "map multimap", "memory": "unique_ptr make_unique shared_ptr make_shared", "numeric": "accumulate iota",
    "set": "set multiset", "sstream": "ostringstream istringstream stringstream",
    "string": "string to_string stod stoi stol getline", "tuple": "tuple tie make_tuple", "unordered_map": "unordered_map",
    "utility": "pair make_pair move swap forward", "vector": "vector", "regex": "regex smatch regex_search regex_replace",
}
std_names = {}      # (qualified only?, name) -> header
for header, names in STD.items():
    for n in names.split():
        std_names[n.lstrip("!")] = (header, n.startswith("!") or n.isupper())

# The project's names by the header that declares them, each with its namespace ("" for none). Members and
# names inside a class are reached through their class's name.
by_name = collections.defaultdict(set)
kinds = {"function", "prototype", "class", "struct", "enum", "enumerator", "typedef", "variable", "externvar", "macro", "union", "alias"}
for line in open(tags, encoding="utf-8", errors="replace"):
    if line.startswith("!"):
        continue
    parts = line.rstrip("\n").split("\t")
    if len(parts) < 4:
        continue
    name, header, fields = parts[0], os.path.normpath(parts[1]), parts[3:]
    kind = fields[0]
    scope = next((f for f in fields[1:] if f.split(":", 1)[0] in ("class", "struct", "union", "namespace", "enum")), "")
    if kind not in kinds or scope.startswith(("class:", "struct:", "union:")):
        continue
    namespace = scope.split(":", 1)[1] if scope.startswith("namespace:") else ""
    # An enumerator is written alone or after its enum's name.
    enum = scope.split(":", 1)[1].split("::")[-1] if scope.startswith("enum:") else ""
    by_name[name].add((header, namespace, enum))

include = re.compile(r'^\s*#\s*include\s+([<"])([^>"]+)[>"]', re.M)
# A header that hands an include on to those who include it says so on the include's line: it is used by them.
exported = re.compile(r'^\s*#\s*include\s+[<"]([^>"]+)[>"][^\n]*//\s*IWYU pragma: export', re.M)

def code_of(text):
    # Comments, strings and characters taken out, so that only the code's names remain.
    text = re.sub(r'//[^\n]*|/\*.*?\*/', ' ', text, flags=re.S)
    text = re.sub(r'(?:u8)?R"\((.*?)\)"', '""', text, flags=re.S)
    text = re.sub(r'"(?:\\.|[^"\\\n])*"', '""', text)
    return re.sub(r"'(?:\\.|[^'\\\n])*'", "''", text)

def uses(text):
    # Each name with its qualifier ("std" in std::x), whether it follows . or -> and whether it is called; a
    # qualifier is a name used too.
    code = code_of(include.sub("", text))
    out = set()
    for m in re.finditer(r'(?:\b(\w+)\s*::\s*|(\.|->)\s*)?\b([A-Za-z_]\w*)\b(?!\s*::)(\s*\()?', code):
        qual, member, name, call = m.group(1) or "", bool(m.group(2)), m.group(3), bool(m.group(4))
        out.add((qual, member, name, call))
        if qual:
            out.add(("", False, qual, False))
    for m in re.finditer(r'\b([A-Za-z_]\w*)\s*::', code):
        out.add(("", False, m.group(1), False))
    return out, set(re.findall(r'\busing\s+namespace\s+(\w+)|\bnamespace\s+(\w+)\s*\{', code))

def own_header(path):
    base = os.path.basename(path)
    return "core/" + base[:-4] + ".h" if base.endswith(".cpp") else None

def includes(path):
    return [(m.group(1) == "<", m.group(2)) for m in include.finditer(open(path, encoding="utf-8").read())]

faults = []
for path in files:
    rel = os.path.relpath(path, root)
    own_floor = floor_of(path)
    text = open(path, encoding="utf-8").read()
    used, spaces = uses(text)
    opened = {n for pair in spaces for n in pair if n}
    inc = includes(path)
    own = own_header(path)
    given = {h for _, h in inc}
    if own and own in given:
        given |= {h for _, h in includes(os.path.join(src, own))}
    needed_std, needed_project, any_project = {}, {}, collections.defaultdict(set)
    for qual, member, name, call in used:
        if member:
            continue
        if name in std_names:
            header, plain = std_names[name]
            if qual == "std" or (not qual and plain and (call or name[0].isupper() or name == "va_list")):
                needed_std.setdefault(header, set()).add(name)
        if name not in by_name:
            continue
        seen_here = {(h, ns, enum) for h, ns, enum in by_name[name] if floor_of(h) <= own_floor}
        fits = {h for h, ns, enum in seen_here
                if (qual == ns or (enum and qual == enum) or (not qual and (not ns or ns in opened))) and qual != "std"}
        for h in fits:
            any_project[h].add(name)
        if len({h for h, _, _ in seen_here}) == 1 and fits:
            needed_project.setdefault(next(iter(fits)), set()).add(name)
    # A file's own header (for a header: itself) needs no include, nor does a class the file declares itself
    # ("class TAVO52_DATA;" in a header that names it only), nor a template's parameter or a function the file
    # defines itself under a name a header declares too.
    needed_project.pop(os.path.relpath(path, src), None)
    declared = set(re.findall(r'^\s*(?:class|struct)\s+(\w+)\s*;', code_of(text), re.M))
    declared |= set(re.findall(r'[<,]\s*(?:class|typename)\s+(\w+)\s*[,>=]', code_of(text)))
    declared |= set(re.findall(r'^[A-Za-z_][\w:<>,* &]*?\b(\w+)\s*\([^;{]*\)\s*(?:const\s*)?\{', code_of(text), re.M))
    for h in list(needed_project):
        needed_project[h] -= declared
        if not needed_project[h]:
            del needed_project[h]
    for h in sorted(needed_std):
        if h not in given:
            faults.append("%s: uses <%s> (%s) without including it" % (rel, h, ", ".join(sorted(needed_std[h]))))
    for h in sorted(needed_project):
        if h not in given:
            faults.append('%s: uses "%s" (%s) without including it' % (rel, h, ", ".join(sorted(needed_project[h])[:6])))
    passed_on = set(exported.findall(text))
    for system, h in inc:
        if h == own or h in passed_on:
            continue
        if system and h in STD and h not in needed_std:
            faults.append("%s: #include <%s> is unused" % (rel, h))
        elif not system and not any_project.get(h):
            faults.append('%s: #include "%s" is unused' % (rel, h))
for f in faults:
    print(f)
print("check_print_includes: %d files, %d faults" % (len(files), len(faults)))
sys.exit(1 if faults else 0)
PY
