#!/usr/bin/env bash
# Proves scripts/check_layers.sh on a copy of the sources: it passes the copy as it is, and names
# every planted climb, each in a file of its own and named at that file: a window type declared in
# the core, a core header included by a helper, widget types declared or included in the core however
# written, a window header reached by a relative or absolute path in either form, by a macro or
# through a link, a platform header that brings a widget to the core, and an include in each spelling
# the compiler reads. An include spelled in a comment or a string literal is none and passes.
# usage: scripts/check_layers_plants.sh [source-dir]
set -euo pipefail
root=$(cd "${1:-$(dirname "$0")/..}" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/check_layers.XXXXXX")
trap 'rm -rf "$work"' EXIT
tree=$work/tree
mkdir -p "$tree"
cp "$root/CMakeLists.txt" "$tree/"
cp -r "$root/src" "$tree/"
cd "$tree"
bash "$root/scripts/check_layers.sh" "$tree" >/dev/null || { echo "check_layers fails the unchanged copy"; exit 1; }

# The core's files take the plants one each, so that each is named at its own file.
mapfile -t core_files < <(find src/core -name '*.cpp' | sort)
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

if out=$(bash "$root/scripts/check_layers.sh" "$tree" 2>&1); then
  echo "check_layers passed with every climb planted"; exit 1
fi
missed=0
for e in "${expected[@]}"; do
  file=${e%%|*} text=${e#*|}
  # Named at its own file: "<file>:<line>: <text>", or "<file>: <text>" for a link.
  if ! grep -F -- "$text" <<<"$out" | grep -qE "^$file(:[0-9]+)?: "; then
    echo "check_layers did not name at $file: $text"; missed=1
  fi
done
if [ "$missed" = 1 ]; then echo "its report:"; echo "$out"; exit 1; fi

# An include spelled in a comment or a string literal is none; the copy passes again.
rm src/core/window
cp -r "$root/src/." src/
printf '%s\n' '// #include "gui/gui_services.h"' '/*' '#include "gui/gui_services.h"' '*/' \
  'inline const char* tavo_planted_text() { return R"(' '#include "gui/gui_services.h"' ')"; }' \
  'inline const char* tavo_planted_quote() { return "\"\n#include \"gui/gui_services.h\""; }' \
  "inline int tavo_planted_number() { return 1'000 + u8'a'; } // \"" '#define TAVO_PLANTED_OK 1' >>src/core/position_files.h
out=$(bash "$root/scripts/check_layers.sh" "$tree" 2>&1) ||
  { echo "check_layers fails an include spelled in a comment or a string:"; echo "$out"; exit 1; }
echo "check_layers: every planted climb named (${#expected[@]})"
