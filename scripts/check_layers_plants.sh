#!/usr/bin/env bash
# Proves scripts/check_layers.sh on a copy of the sources: it passes the copy as it is, and names
# every planted climb, each in a file of its own and named at that file: a window type declared in
# the core, a core header included by a helper, widget types declared or included in the core however
# written, a window header reached by a relative or absolute path in either form, by a macro or
# through a link or by a bare name that only an include folder of the sources finds, print support by
# its folder, its bare name or a type, every other module the window links that brings the widgets
# (QtSvg; a module added to the window's links), a platform header that brings a widget to the core by
# an include or a declaration, an include folder of the sources given to the core in its CMakeLists or
# at the top, the print support or another module that brings the widgets linked by a library below
# the window or lent upwards by the platform, a widget type named through the preprocessor (a macro's
# body, a token paste by ## or %:%:, a line splice, %:define) and the window's own type pasted by a macro,
# an include folder given to one source, an include back up inside the core against its rooms' order,
# the widget library linked by its bare name, and an include in each spelling the compiler reads. An
# include spelled in a comment or a string literal is none and passes, and a library's own name in
# its CMakeLists is no link. The build's commands take plants too (a copy of its compile_commands.json): a
# header of the window or a widget forced into a source (-include) for a library and for one source, a
# precompiled header of the build folder that includes the window's, a core header of a room above forced
# into a core source, a
# definition that names a widget or the window's type for a library and for every source; so do its links
# written as linker flags (-Wl,..., LINKER:, a library's LINK_FLAGS) or through a generator expression, sources
# given to a library by target_sources, a line directive, a paste by the system headers' __CONCAT and pastes under the
# build's and the system's macros (NDEBUG as the build has it, __GNUC__, __linux__, QT_CORE_LIB,
# __has_include), and the window's type declared in a header of each form (.hpp, .inl, none), each named
# at the line it stands on; the planted commands begin with a compiler launcher (ccache).
# usage: scripts/check_layers_plants.sh [source-dir] [build-dir]
set -euo pipefail
root=$(cd "${1:-$(dirname "$0")/..}" && pwd)
build=$(cd "${2:-$root/build}" && pwd)
[ -f "$build/compile_commands.json" ] || { echo "check_layers_plants: no $build/compile_commands.json"; exit 1; }
work=$(mktemp -d "${TMPDIR:-/tmp}/check_layers.XXXXXX")
trap 'rm -rf "$work"' EXIT
tree=$work/tree
mkdir -p "$tree"
cp "$root/CMakeLists.txt" "$tree/"
cp -r "$root/src" "$root/cmake" "$tree/"
# Two checks that need no plant run beside the planted one, each on a copy of its own: the copy as it is,
# and the copy whose includes are spelled in a comment or a string literal.
as_is=$work/as_is quoted=$work/quoted
cp -r "$tree" "$as_is"
cp -r "$tree" "$quoted"
printf '%s\n' 'target_include_directories(tavo_core PRIVATE ${CMAKE_BINARY_DIR}/floors/core)' \
  '# target_link_libraries(tavo_core PRIVATE tavo_gui)' >>"$quoted/src/core/CMakeLists.txt"
printf '%s\n' '// #include "gui/gui_services.h"' '/*' '#include "gui/gui_services.h"' '*/' \
  'inline const char* tavo_planted_text() { return R"(' '#include "gui/gui_services.h"' ')"; }' \
  'inline const char* tavo_planted_quote() { return "\"\n#include \"gui/gui_services.h\""; }' \
  "inline int tavo_planted_number() { return 1'000 + u8'a'; } // \"" '#define TAVO_PLANTED_OK 1' >>"$quoted/src/core/position_files.h"
for copy in as_is quoted; do
  (rc=0; bash "$root/scripts/check_layers.sh" "$work/$copy" "$build" >"$work/$copy.out" 2>&1 || rc=$?; echo "$rc" >"$work/$copy.rc") &
done
cd "$tree"

# The core's files take the plants one each, so that each is named at its own file.
mapfile -t core_files < <(find src/core \( -name '*.cpp' -o -name '*.h' \) ! -name position_files.h | sort)
next=0
expected=()   # "<file>|<text the check must name at that file>"
plant_in() {   # <file> <text to plant> <text the check must name>
  printf '%s\n' "$2" >>"$1"
  expected+=("$1|$3")
}
plant() {   # <text to plant into the next file of the core> <text the check must name>
  [ "$next" -lt "${#core_files[@]}" ] || { echo "check_layers_plants: more plants than files of the core"; exit 1; }
  plant_in "${core_files[$next]}" "$1" "$2"
  next=$((next + 1))
}
plant_line() {   # <text to plant into the next file of the core> <its line that names the type, from 1> <text to name there>
  local file=${core_files[$next]} before
  before=$(wc -l <"$file")
  plant "$1" "$3"
  expected[${#expected[@]}-1]="$file:$((before + $2))|$3"
}

plant_in src/core/position_files.h $'class MainWindow;\nextern MainWindow* main_window;' 'core names MainWindow, a type of gui'
plant_in src/helpers/text_tools.h 'struct Held { TAVO52_DATA* d; };' 'helpers names TAVO52_DATA, a type of core'
plant_in src/materials/material_codes.h '#include "core/tavo52_data.h"' 'materials includes "core/tavo52_data.h" from core, a floor above it'
plant 'class QDoubleSpinBox;' 'widget <QDoubleSpinBox> outside gui and platform'
plant '#include <QFrame>' 'widget <QFrame> outside gui and platform'
plant '#include <qspinbox.h>' 'widget <qspinbox.h> outside gui and platform'
plant 'class QTableView;' 'widget <QTableView> outside gui and platform'
plant 'class QGraphicsScene;' 'widget <QGraphicsScene> outside gui and platform'
plant '#include <QtWidgets/QLabel>' 'widget <QtWidgets/QLabel> outside gui and platform'
plant '#include <x86_64-linux-gnu/qt5/QtWidgets/QLabel>' 'widget <x86_64-linux-gnu/qt5/QtWidgets/QLabel> outside gui and platform'
# Print support brings the widgets: by its folder, by a bare header name and as a type.
plant '#include <QtPrintSupport/QPrinter>' 'widget <QtPrintSupport/QPrinter> outside gui and platform'
plant '#include <QPrinter>' 'widget <QPrinter> outside gui and platform'
plant 'class QPrintDialog;' 'widget <QPrintDialog> outside gui and platform'
# Every Qt module the window links that brings the widgets: the vector pictures' (QtSvg) by a
# declaration, a bare header name and its folder, and a module added to the window's links in its
# CMakeLists (QtUiTools), whose names are widget names from then on.
plant 'class QSvgWidget;' 'widget <QSvgWidget> outside gui and platform'
plant 'class QGraphicsSvgItem;' 'widget <QGraphicsSvgItem> outside gui and platform'
plant '#include <QSvgWidget>' 'widget <QSvgWidget> outside gui and platform'
plant '#include <QtSvg/QSvgRenderer>' 'widget <QtSvg/QSvgRenderer> outside gui and platform'
grep -q 'Qt5::Svg' src/gui/CMakeLists.txt || { echo "check_layers_plants: src/gui/CMakeLists.txt no longer links Qt5::Svg"; exit 1; }
sed -i 's/Qt5::Svg/Qt5::Svg Qt5::UiTools/' src/gui/CMakeLists.txt
plant 'class QUiLoader;' 'widget <QUiLoader> outside gui and platform'
# A window header by the bare name that only an include folder of the sources finds.
plant '#include "fixed_text.h"' 'core includes "fixed_text.h", which names src/gui/fixed_text.h (gui)'
plant '#include <gui/../gui/fixed_text.h>' 'core includes <gui/../gui/fixed_text.h>, a path that leaves its floor'
plant '#include "../gui/gui_services.h"' 'core includes "../gui/gui_services.h", a path that leaves its floor'
# Paths the compiler follows past the floor's include root: each library's root stands beside the
# others' under build/floors/, and "/" reaches everything.
plant "#include <$tree/src/gui/gui_services.h>" "core includes <$tree/src/gui/gui_services.h>, a path that leaves its floor"
plant "#include \"$tree/src/gui/gui_services.h\"" "core includes \"$tree/src/gui/gui_services.h\", a path that leaves its floor"
plant '#include <../gui/gui/gui_services.h>' 'core includes <../gui/gui/gui_services.h>, a path that leaves its floor'
plant '#include <core/../gui/gui_services.h>' 'core includes <core/../gui/gui_services.h>, a path that leaves its floor'
plant_in src/platform/os/paths.h '#include <../core/core/position_fields.h>' \
  'platform/os includes <../core/core/position_fields.h>, a path that leaves its floor'
# Headers named by a macro: where they lead is the preprocessor's to know, so none is taken.
plant $'#define TAVO_WINDOW_HEADER <../gui/gui/gui_services.h>\n#include TAVO_WINDOW_HEADER' \
  'core includes a header named by a macro (TAVO_WINDOW_HEADER)'
plant $'#define TAVO_QUOTED(x) #x\n#include TAVO_QUOTED(core/../gui/gui_services.h)' \
  'core includes a header named by a macro (TAVO_QUOTED(core/../gui/gui_services.h))'
# A folder of the window reached through a link in the core's folder.
ln -s ../gui src/core/window
expected+=("src/core/window|a link (to ../gui)")
plant '#include "core/window/gui_services.h"' 'core includes "core/window/gui_services.h" from gui, a floor above it'
# A platform header that includes a widget brings it to every library that includes the header
# (src/core/import_forces.cpp includes this one).
grep -q '#include "platform/env/message_box.h"' src/core/import_forces.cpp ||
  { echo "check_layers_plants: src/core/import_forces.cpp no longer includes platform/env/message_box.h"; exit 1; }
printf '#include <QtWidgets/QFrame>\n' >>src/platform/env/message_box.h
expected+=('src/core/import_forces.cpp|core includes "platform/env/message_box.h", which reaches the widget <QtWidgets/QFrame>')
# A widget type declared in a platform header reaches every library that includes the header.
printf 'class QDialog;\nQDialog* tavo_planted_dialog();\n' >>src/platform/viewer/oli_viewer.h
expected+=('src/core/startup.cpp|core includes "platform/viewer/oli_viewer.h", which reaches the widget type QDialog')
printf 'class QWidget;\n' >>src/platform/env/vyk_help.h
expected+=('src/sheets/user_comment_sheet.cpp|sheets includes "platform/env/vyk_help.h", which reaches the widget type QWidget')
# The build's own include folders and links: a folder of the sources given to the core in its
# CMakeLists and at the top, the print support linked by the core and lent upwards by the platform.
printf 'include_directories(${CMAKE_SOURCE_DIR}/src/gui)\ntarget_link_libraries(tavo_core PRIVATE Qt5::PrintSupport)\n' \
  >>src/core/CMakeLists.txt
expected+=('src/core/CMakeLists.txt|include_directories gives the libraries made after it another include folder (${CMAKE_SOURCE_DIR}/src/gui)')
expected+=('src/core/CMakeLists.txt|core links Qt5::PrintSupport, a widget module')
# The vector pictures' module by either spelling, and a module that brings the widgets though the
# window does not link it.
printf 'target_link_libraries(tavo_materials PRIVATE Qt5::Svg)\n' >>src/materials/CMakeLists.txt
expected+=('src/materials/CMakeLists.txt|materials links Qt5::Svg, a widget module')
printf 'target_link_libraries(tavo_output PRIVATE ${Qt5Svg_LIBRARIES} Qt5::Help)\n' >>src/output/CMakeLists.txt
expected+=('src/output/CMakeLists.txt|output links ${Qt5Svg_LIBRARIES}, a widget module')
expected+=('src/output/CMakeLists.txt|output links Qt5::Help, a widget module')
printf 'target_include_directories(tavo_core PRIVATE ${CMAKE_SOURCE_DIR}/src/gui)\n' >>CMakeLists.txt
expected+=('CMakeLists.txt|core is given the include folder ${CMAKE_SOURCE_DIR}/src/gui')
grep -q 'PRIVATE_DEPS Qt5::Widgets Qt5::PrintSupport)' src/platform/viewer/CMakeLists.txt ||
  { echo "check_layers_plants: src/platform/viewer/CMakeLists.txt no longer links the print support privately"; exit 1; }
sed -i 's/PRIVATE_DEPS Qt5::Widgets Qt5::PrintSupport)/Qt5::PrintSupport PRIVATE_DEPS Qt5::Widgets)/' src/platform/viewer/CMakeLists.txt
expected+=('src/platform/viewer/CMakeLists.txt|platform/viewer links Qt5::PrintSupport for the libraries above it too')
# A widget's type name built by the preprocessor: a macro's body, a token paste by ## and by its
# digraph %:%:, a name split by a backslash line end, a macro defined by the digraph %:define.
plant $'#define TAVO_PLANTED_FRAME QFrame\nclass TAVO_PLANTED_FRAME;' \
  'widget <QFrame> outside gui and platform, a name the preprocessor builds'
plant $'#define TAVO_PLANTED_PASTE(a, b) a##b\nclass TAVO_PLANTED_PASTE(QLab, el);' \
  'widget <QLabel> outside gui and platform, a name the preprocessor builds'
plant $'#define TAVO_PLANTED_DIGRAPH_PASTE(a, b) a %:%: b\nclass TAVO_PLANTED_DIGRAPH_PASTE(QSpin, Box);' \
  'widget <QSpinBox> outside gui and platform, a name the preprocessor builds'
plant $'class QTab\\\nleView;' 'widget <QTableView> outside gui and platform, a name the preprocessor builds'
plant $'%:define TAVO_PLANTED_DIAL QDial\nclass TAVO_PLANTED_DIAL;' \
  'widget <QDial> outside gui and platform, a name the preprocessor builds'
# The window's own type pasted by a macro, as a widget's name is.
plant $'#define TAVO_PLANTED_WINDOW(a, b) a##b\nclass TAVO_PLANTED_WINDOW(Main, Window);' \
  'core names MainWindow, a type of gui, a floor above it, a name the preprocessor builds'
# An include folder given to one core source, and the widget library linked by its bare name.
printf 'set_source_files_properties(position_file.cpp PROPERTIES INCLUDE_DIRECTORIES ${CMAKE_BINARY_DIR}/floors/gui)\n' \
  >>src/core/CMakeLists.txt
expected+=('src/core/CMakeLists.txt|a source is given INCLUDE_DIRECTORIES by hand')
printf 'target_link_libraries(tavo_national_annex PRIVATE Qt5Widgets)\n' >>src/national_annex/CMakeLists.txt
expected+=('src/national_annex/CMakeLists.txt|national_annex links Qt5Widgets, a widget module')
# An include back up inside the core, against the order of its rooms, and a module of no room.
plant_in src/core/derived_inputs.cpp '#include "core/position_reading.h"' \
  "core's room checks includes \"core/position_reading.h\" of the room reading, a room above it"
printf '#pragma once\n' >src/core/roomless_module.h
expected+=('src/core/roomless_module.h|module roomless_module of the core has no room in TAVO_CORE_ROOMS')
# Every spelling of an include the compiler reads.
plant '#include <gui/gui_services.h>' 'core includes <gui/gui_services.h> from gui, a floor above it'
plant '%:include "gui/gui_services.h"' 'core includes "gui/gui_services.h" from gui, a floor above it'
plant '  #  include   "gui/gui_services.h"' 'core includes "gui/gui_services.h" from gui, a floor above it'
plant '# /* the window */ include /* its services */ "gui/gui_services.h"' 'core includes "gui/gui_services.h" from gui'
plant $'/* a comment that ends\n */ #include "gui/gui_services.h"' 'core includes "gui/gui_services.h" from gui'
plant $'#inc\\\nlude "gui/gui_\\\nservices.h"' 'core includes "gui/gui_services.h" from gui'
plant $'#include \\\n  "gui/gui_services.h"' 'core includes "gui/gui_services.h" from gui'
plant '#include_next <gui/gui_services.h>' 'core includes <gui/gui_services.h> from gui'
plant '#import "gui/gui_services.h"' 'core includes "gui/gui_services.h" from gui'

# Pastes under the build's own macros and the system's, and the system headers' own paste: named at the
# line cpp's markers give. NDEBUG as the build has it (a release build defines it, a debug build not).
if grep -q -- '-DNDEBUG' "$build/compile_commands.json"; then ndebug='#ifdef NDEBUG'; else ndebug='#ifndef NDEBUG'; fi
plant_line $'#include <sys/cdefs.h>\nclass __CONCAT(QToolBu, tton);' 2 \
  'widget <QToolButton> outside gui and platform, a name the preprocessor builds'
plant_line "$ndebug"$'\n#define TAVO_PLANTED_N(a, b) a##b\nclass TAVO_PLANTED_N(QSli, der);\n#endif' 3 \
  'widget <QSlider> outside gui and platform, a name the preprocessor builds'
plant_line $'#ifdef __GNUC__\n#define TAVO_PLANTED_G(a, b) a##b\nclass TAVO_PLANTED_G(QCombo, Box);\n#endif' 3 \
  'widget <QComboBox> outside gui and platform, a name the preprocessor builds'
plant_line $'#ifdef __linux__\n#define TAVO_PLANTED_L(a, b) a##b\nclass TAVO_PLANTED_L(QCheck, Box);\n#endif' 3 \
  'widget <QCheckBox> outside gui and platform, a name the preprocessor builds'
plant_line $'#ifdef QT_CORE_LIB\n#define TAVO_PLANTED_Q(a, b) a##b\nclass TAVO_PLANTED_Q(Main, Window);\n#endif' 3 \
  'core names MainWindow, a type of gui, a floor above it, a name the preprocessor builds'
plant_line $'#if __has_include(<cstddef>)\n#define TAVO_PLANTED_H(a, b) a##b\nclass TAVO_PLANTED_H(QGroup, Box);\n#endif' 3 \
  'widget <QGroupBox> outside gui and platform, a name the preprocessor builds'
# The window's type in a header of each form, named at its line.
for form in planted_window.hpp planted_window.inl planted_window; do
  printf '#pragma once\nclass MainWindow;\nextern MainWindow* tavo_planted_window;\n' >"src/core/$form"
  expected+=("src/core/$form:2|core names MainWindow, a type of gui, a floor above it")
done
# A line directive, which would lead the preprocessor's markers, and with them the check, elsewhere.
plant_line $'#line 7 "planted_elsewhere.h"\n#define TAVO_PLANTED_E(a, b) a##b\nclass TAVO_PLANTED_E(QMenu, Bar);' 1 \
  'core has a line directive (7 "planted_elsewhere.h")'
plant_line $'# 9 "planted_elsewhere.h"\nint tavo_planted_elsewhere;' 1 'core has a line directive (9 "planted_elsewhere.h")'
# Links through a generator expression, and a window's source or objects given to a library.
printf 'target_link_libraries(tavo_sheets PRIVATE $<LINK_ONLY:tavo_gui> $<$<CONFIG:Release>:Qt5::Widgets>)\n' >>src/sheets/CMakeLists.txt
expected+=('src/sheets/CMakeLists.txt|sheets links tavo_gui, not a floor below it')
expected+=('src/sheets/CMakeLists.txt|sheets links Qt5::Widgets, a widget module')
printf 'target_sources(tavo_output PRIVATE ${CMAKE_SOURCE_DIR}/src/gui/fixed_text.cpp $<TARGET_OBJECTS:tavo_gui>)\n' >>src/output/CMakeLists.txt
expected+=('src/output/CMakeLists.txt|output is given sources by target_sources')
# Links written as linker flags.
printf 'target_link_libraries(tavo_core PRIVATE -Wl,--no-as-needed,-lQt5Widgets)\ntarget_link_options(tavo_helpers PRIVATE LINKER:-lQt5PrintSupport)\n' \
  >>src/core/CMakeLists.txt
expected+=('src/core/CMakeLists.txt|core links -lQt5Widgets, a widget module')
expected+=('src/core/CMakeLists.txt|helpers links -lQt5PrintSupport, a widget module')
printf 'set_target_properties(tavo_fasteners PROPERTIES LINK_FLAGS "-Wl,--as-needed -Wl,-lQt5Svg")\n' >>src/fasteners/CMakeLists.txt
expected+=('src/fasteners/CMakeLists.txt|fasteners links -lQt5Svg, a widget module')
# The build's commands: forced includes and definitions for a library, for one source, at the top.
planted_build=$work/build
mkdir -p "$planted_build"
grep -E '^CMAKE_(HOME_DIRECTORY|CACHEFILE_DIR):' "$build/CMakeCache.txt" >"$planted_build/CMakeCache.txt"
built_root=$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$build/CMakeCache.txt")
python3 - "$build/compile_commands.json" "$planted_build/compile_commands.json" "$built_root" <<'EOF'
import glob, json, os, shlex, sys
entries, out, root = json.load(open(sys.argv[1])), sys.argv[2], os.path.realpath(sys.argv[3])
def rel(e):
    return os.path.relpath(os.path.realpath(os.path.join(e["directory"], e["file"])), root)
def add(e, flags):
    args = shlex.split(e.pop("command")) if "command" in e else list(e.pop("arguments"))
    e["arguments"] = args[:1] + flags + args[1:]
for e in entries:
    r = rel(e)
    if r.startswith("src/core/"):
        add(e, ["-include", os.path.relpath(os.path.join(root, "src/gui/fixed_text.h"), e["directory"])])
    if r == "src/core/verdict.cpp":
        add(e, ["-include" + os.path.join(root, "src/gui/load_names.h")])
    if r == "src/core/print_table.cpp":
        # As the build's precompiled header is forced in: a file of the build folder that includes the window's.
        pch = os.path.join(os.path.dirname(out), "cmake_pch.hxx")
        open(pch, "w").write('#include "%s"\n' % os.path.join(root, "src/gui/gui_resources.h"))
        add(e, ["-include", pch])
    if r == "src/core/check_opening.cpp":
        add(e, ["-include", "core/position_file.h"])
    if r.startswith("src/national_annex/"):
        # With Qt's base folder, where the build would find it (check_floor_flags.sh refuses that folder too).
        add(e, ["--include=QtWidgets/QFrame"] + ["-isystem" + q for q in (glob.glob("/usr/include/*/qt5") + glob.glob("/usr/include/qt5"))[:1]])
    if r.startswith("src/materials/"):
        add(e, ["-D", "TAVO_PLANTED_FRAME=QFrame"])
    add(e, ["-DTAVO_PLANTED_WINDOW_TYPE=MainWindow"])
    # Each command begins with a compiler launcher, as a build with CMAKE_CXX_COMPILER_LAUNCHER=ccache may write
    # it; this one is not there to run, so a reading that kept it would read nothing.
    e["arguments"] = [os.path.join(os.path.dirname(out), "ccache")] + e["arguments"]
json.dump(entries, open(out, "w"))
EOF
expected+=('src/core/[a-z_]+\.cpp|/src/gui/fixed_text.h> from gui, a floor above it, forced into the source by its compile command')
expected+=("src/core/verdict.cpp|core includes <$built_root/src/gui/load_names.h> from gui, a floor above it, forced")
expected+=("src/core/check_opening.cpp|core's room checks reads src/core/position_file.h of the room reading, a room above it")
expected+=('src/core/print_table.cpp|core reads src/gui/gui_resources.h of gui, a floor above it, as its compile command has it read')
expected+=('src/national_annex/[a-z_0-9]+\.cpp|/QtWidgets/QFrame outside gui and platform, as its compile command has it read')
expected+=('src/national_annex/[a-z_0-9]+\.cpp|widget <QtWidgets/QFrame> outside gui and platform, forced into the source by its compile command')
expected+=('src/materials/[a-z_0-9]+\.cpp|widget <QFrame> outside gui and platform, named by its compile command (-DTAVO_PLANTED_FRAME=QFrame)')
expected+=('src/core/[a-z_]+\.cpp|core names MainWindow, a type of gui, a floor above it, by its compile command')
expected+=('src/helpers/[a-z_]+\.cpp|helpers names MainWindow, a type of gui, a floor above it, by its compile command')

if out=$(bash "$root/scripts/check_layers.sh" "$tree" "$planted_build" 2>&1); then
  echo "check_layers passed with every climb planted"; exit 1
fi
missed=0
for e in "${expected[@]}"; do
  file=${e%%|*} text=${e#*|}
  # Named at its own file: "<file>:<line>: <text>", or "<file>: <text>" for a link.
  # The second grep reads to the end: one that stops at its first line would end the first by a broken pipe.
  if ! grep -F -- "$text" <<<"$out" | grep -E "^$file(:[0-9]+)?: " >/dev/null; then
    echo "check_layers did not name at $file: $text"; missed=1
  fi
done
if [ "$missed" = 1 ]; then echo "its report:"; echo "$out"; exit 1; fi

wait
[ "$(cat "$work/as_is.rc")" = 0 ] || { echo "check_layers fails the unchanged copy:"; cat "$work/as_is.out"; exit 1; }
# An include spelled in a comment or a string literal is none, nor is a library's own name a link of
# it: that copy passes.
[ "$(cat "$work/quoted.rc")" = 0 ] ||
  { echo "check_layers fails an include spelled in a comment or a string, or a library's own name:"; cat "$work/quoted.out"; exit 1; }
echo "check_layers: every planted climb named (${#expected[@]})"
