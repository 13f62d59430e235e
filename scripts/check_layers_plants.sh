#!/usr/bin/env bash
# Proves scripts/check_layers.sh on a copy of the sources: it passes the copy as it is and fails each
# planted climb, naming it: a window type declared in the core, a core header included by a helper,
# widget types declared or included in the core however written, a window header reached by a
# relative path.
# usage: scripts/check_layers_plants.sh [source-dir]
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
work=$(mktemp -d "${TMPDIR:-/tmp}/check_layers.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/tree"
cp "$root/CMakeLists.txt" "$work/tree/"
cp -r "$root/src" "$work/tree/"
planted=(src/core/position_files.h src/helpers/text_tools.h src/materials/material_codes.h)
fresh() {   # puts back every file a plant changes
  for f in "${planted[@]}"; do cp "$root/$f" "$work/tree/$f"; done
}
expect_failure() {   # <what> <text the check must name>
  if out=$(bash "$root/scripts/check_layers.sh" "$work/tree" 2>&1); then
    echo "check_layers passed with $1 planted"; exit 1
  fi
  grep -qF -- "$2" <<<"$out" || { echo "check_layers did not name $1:"; echo "$out"; exit 1; }
}
fresh
bash "$root/scripts/check_layers.sh" "$work/tree" >/dev/null || { echo "check_layers fails the unchanged copy"; exit 1; }
printf 'class MainWindow;\nextern MainWindow* main_window;\n' >>"$work/tree/src/core/position_files.h"
expect_failure "a window type declared in the core" "core names MainWindow, a type of gui"
fresh
printf 'struct Held { TAVO52_DATA* d; };\n' >>"$work/tree/src/helpers/text_tools.h"
expect_failure "a core type named in the helpers" "helpers names TAVO52_DATA, a type of core"
fresh
printf '#include "core/tavo52_data.h"\n' >>"$work/tree/src/materials/material_codes.h"
expect_failure "a core header included by the materials" "includes \"core/tavo52_data.h\" from core"
# Each into a core header, one at a time: the check must name what was planted.
plant() {   # <line to plant> <text the check must name>
  fresh
  printf '%s\n' "$1" >>"$work/tree/src/core/position_files.h"
  expect_failure "$1 in the core" "$2"
}
plant 'class QDoubleSpinBox;' 'widget <QDoubleSpinBox> outside gui and platform'
plant '#include <QFrame>' 'widget <QFrame> outside gui and platform'
plant '#include <qspinbox.h>' 'widget <qspinbox.h> outside gui and platform'
plant 'class QTableView;' 'widget <QTableView> outside gui and platform'
plant 'class QGraphicsScene;' 'widget <QGraphicsScene> outside gui and platform'
plant '#include <QtWidgets/QLabel>' 'widget <QtWidgets/QLabel> outside gui and platform'
plant '#include "../gui/exit_dialog.h"' 'core includes "../gui/exit_dialog.h", a path that leaves its floor'
echo "check_layers: every planted climb named"
