#!/usr/bin/env bash
# Writes the seed inputs of the fuzz harnesses into tests/<library>/fuzz_seeds/<harness>/, beside
# each harness's source: the real files of the demo environment and the data folder that the
# harness's reader takes, the test fixtures of that reader, and, for files the repository holds no
# copy of, one sample in the form the program itself writes. The seeds are committed; run this
# once when a harness is added or its reader's files change, then commit what it wrote.
# A harness without seeds gets no folder (it starts from the empty input).
# --golden writes only the harnesses whose seeds copy the golden positions or lists
# (tests/core/data/golden, tests/core/golden): scripts/update-golden.sh runs it after each print
# change, and scripts/check_fuzz_seeds.sh, run with the tests, fails while a copy is stale.
# FUZZ_SEEDS_OUT=DIR writes the seed folders under DIR in place of the repository.
# usage: scripts/make-fuzz-seeds.sh [--golden | HARNESS...]   (no name: every harness under tests/)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
out_root=${FUZZ_SEEDS_OUT:-$root}
golden_only=0
[ "${1:-}" = --golden ] && { golden_only=1; shift; }
o=$'\xae' c=$'\xaf'
nad="$root/data/DATA/NAD"

seeds_of() { # HARNESS: fills $dir
  case "$1" in
    fuzz_position_file) copy "$root"/demo/work/*.inp "$root"/tests/core/data/*.inp "$root"/tests/core/data/golden/*.inp ;;
    fuzz_position_header) copy "$root"/demo/work/*.txt
      sample oneline.txt "12a:Tr${o}ger"$'\n' ;;
    fuzz_choice_file) copy "$nad"/*.NAD
      sample DEMO_01.nad $'\n\nACTIV_NADNAME\n'"${o}Deutschland${c}"$'\n0\n' ;;
    fuzz_set_file|fuzz_user_set_list) copy "$nad"/*.NAD ;;
    fuzz_set_migration) copy "$nad"/*.NAD
      { printf '#NAD\n 3 %sAlt%s\n' "$o" "$c"; tail -n +3 "$nad/Deutschland.NAD"; } > "$dir/NADs-EC2.DEF" ;;
    fuzz_wusl_tables) copy "$root"/tests/national_annex/data/*.def
      sample WUSL-Tabs.def $'#TAB3\nSchneelast\nkN/m2\n1 2 3 4\n15 26 7 8\n2 2 %6.3f\n'
      sample WUSL-Tabs.val $'#NAD\nDeutschland\n2\n~DATA\n1 5 6\n~TAB3\nSchnee DE\n0.85 1.1\n2.5 3\n~TAB99\n 10 0 1 2 3 4 5 6 7 8 9 10\n' ;;
    fuzz_app_registry) copy "$root"/data/EXEC/*/VERSION
      sample APP0001.DEF "#NAME"$'\n'"${o}Tr${o}ger${c}"$'\n#NADS -1\n0 1 11101 0 0 1101 0 0 0 1\n#SERVICE\n'"${o}Bauteil${c}"$'\n#GROUP\nx\n'"${o}Stab${c}"$'\n' ;;
    fuzz_component_answer) copy "$root"/data/EXEC/VYOSelct
      sample VYOSelct.tmp $'3 0\n'"${o}DECKENBALKEN${c}"$'\n'"${o}${c}"$'\n'"${o}${c}"$'\n'"${o}/DATA/BAUTEILE/DECKENBALKEN${c}"$'\n'"${o}${c}"$'\n'"${o}${c}"$'\n1\n'"${o}/DATA/BAUTEILE/B.7z${c}"$'\n' ;;
    fuzz_help_file) copy "$root"/data/PRIVATE/*.HLP ;;
    fuzz_picture_info) sample answer.tmp "OLI_GRAPHIC_Picture_Info"$'\n'"${o}foto.png${c}"$'\n640 480\n300\n5.4187 4.0640\n' ;;
    fuzz_file_replace) { printf 'GL24h\nGL28h\n'; cat "$root"/demo/work/DEMO_01.inp; } > "$dir/replace.inp" ;;
    fuzz_window_settings)
      sample fonts.ini $'[General]\nFont="DejaVu Sans,10,-1,5,50,0,0,0,0,0"\nFontTable="DejaVu Sans,9,-1,5,50,0,0,0,0,0"\nMainWindowBackground=@Variant(\\0\\0\\0\\x43\\x1\\xff\\xff\\xe1\\xe1\\xe1\\xe1\\xe1\\xe1\\0\\0)\nToolBarBackground=#d0d0d0\n'
      sample user.ini $'[General]\nNAME=Muster\nLIST=a, "b,c", @Variant(\\0\\0\\0\\x43\\x1\\xff\\xff\\xe1\\xe1\\xe1\\xe1\\xe1\\xe1\\0\\0)\n[Druck]\nQueue="lp \\"x\\""\nold=@Variant(\\0\\0\\0@\\0\\0\\0\\x2\\0\\x41@&\\0\\0\\0\\0\\0\\0\\xff\\xff\\xff\\xff\\x5\\x1\\0\\x32\\x10)\n'
      sample toolbar.ini $'[General]\nmainwindowState=@ByteArray(\\0\\0\\0\\xff\\0\\0\\0\\0\\xfd\\0\\0\\0\\0\\0\\0\\0\\0\\0\\0\\0\\0\\0\\0\\0\\x4\\0\\0\\0\\x4\\0\\0\\0\\b\\0\\0\\0\\b\\xfc\\0\\0\\0\\x1\\0\\0\\0\\x2\\0\\0\\0\\x1\\0\\0\\0\\xe\\0t\\0o\\0o\\0l\\0\\x42\\0\\x61\\0r\\x1\\0\\0\\0\\0\\xff\\xff\\xff\\xff\\0\\0\\0\\0\\0\\0\\0\\0)\n'
      sample position.ini $'[General]\nmainwindowGeometry=@ByteArray(\\x1\\xd9\\xd0\\xcb\\0\\x3\\0\\0\\0\\0\\0\\0\\0\\0\\0\\0\\0\\0\\x4\\xff\\0\\0\\x3\\x1f\\0\\0\\0\\0\\0\\0\\0\\0\\0\\0\\x4\\xff\\0\\0\\x3\\x1f\\0\\0\\0\\0\\0\\0\\0\\0\\x5\\0\\0\\0\\0\\0\\0\\0\\0\\0\\0\\0\\x4\\xff\\0\\0\\x3\\x1f)\nmainwindowState=@ByteArray(\\0\\0\\0\\xff\\0\\0\\0\\0\\xfd\\0\\0\\0\\0\\0\\0\\x5\\0\\0\\0\\x3\\x10\\0\\0\\0\\x4\\0\\0\\0\\x4\\0\\0\\0\\b\\0\\0\\0\\b\\xfc\\0\\0\\0\\0)\n' ;;
    fuzz_oli_viewer) copy "$root"/tests/platform/viewer/data/*.oli "$root"/tests/core/golden/*.oli ;;
    fuzz_screw_table) copy "$root"/data/PRIVATE/*.dat "$root"/tests/fasteners/data/*.dat ;;
    fuzz_export_block) copy "$root"/demo/DATA/BAUTEILE/*.EX2 ;;
    fuzz_beamcut_result|fuzz_import_result) copy "$root"/tests/environment/data/TROBAVEX.ERG ;;
    fuzz_param_list) copy "$root"/demo/DATA/BAUTEILE/*.EX2 "$root"/tests/environment/data/TROBAVEX.ERG \
        "$root"/data/EXEC/VYOSelct
      # One round of the harness's readers in its order, each as the module's writers write it:
      # a header with its comment, a counted list, a fixed list, a text block of two chunks, marked
      # strings, three numbers, a line and the keywords.
      put objects.txt '0x3 17 \xaeBalken 1\xaf -1 1\nTXB15\n\xaeZeile 1\x01Zeile 2\xaf\n#EOC\n'
      put objects.txt '2 3 3\n 3 -7\n 1.500000e+00 -1.230000e-04 1.234568e+07\n\xaeabc\xaf\n\xae\xaf\n\xaeTr\x84ger \xe1\xaf\n' -a
      put objects.txt '2 1\n 4005 0\n\xaeC24 12/24\xaf\nTXB130\n\xae%s\xaf\n\xae%s\xaf\n' \
        "$(printf 'x%.0s' $(seq 100))" "$(printf 'y%.0s' $(seq 30))" -a
      put objects.txt '\xaeSchnitt links\xaf \xaeDeckenbalken\xaf \xaePos. 1\xaf\n 0 16 0\nlinks\nRESULTS 2\n#EOC\n' -a ;;
    fuzz_versioned_file) versioned_samples ;;
    fuzz_concrete_set) concrete_samples ;;
    fuzz_clt_layup) clt_samples ;;
    fuzz_connection_design) connection_samples ;;
    fuzz_codepage) copy "$root"/demo/work/DEMO_01.* "$root"/tests/core/golden/screws.oli "$nad"/README.md
      # UTF-8 of the list font's symbols (eta, less-or-equal, lambda with bar, per mille, cube),
      # letters it lacks (euro, e circumflex), control bytes and a lone inline-code byte.
      put glyphs.txt 'Tr\xc3\xa4ger: \xce\xb7 = \xcf\x83/f \xe2\x89\xa4 1,0; \xce\xb3_M; \xce\xbb\xcc\x84; \xe2\x80\xb0; m\xc2\xb3; \xe2\x82\xac; \xc3\xaa\n\t\x7f\x01\xceK\r\n' ;;
    fuzz_leftover_note)
      # Notes as a run writes them, each kind, and one whose path holds a line break.
      put leer.txt 'tavo52: Notiz eines Schritts, der etwas liegen lassen kann\nleer\n/media/stick/DEMO_01.inp\n'
      put ordner.txt 'tavo52: Notiz eines Schritts, der etwas liegen lassen kann\nordner\n/home/team/DEMO_01.ini.save-4711-AbCd12\n'
      put umbruch.txt 'tavo52: Notiz eines Schritts, der etwas liegen lassen kann\nleer\n/home/team/zwei\nZeilen.inp\n' ;;
    *) ;;
  esac
}
copy() {
  for f in "$@"; do
    case "$f" in "$root"/tests/core/golden/*|"$root"/tests/core/data/golden/*) reads_golden=1 ;; esac
    # A pattern that matched nothing stays as written; a file that is there is copied, or the seeds fail.
    if [ -f "$f" ]; then cp "$f" "$dir/"; fi
  done
}
sample() { printf '%s' "$2" > "$dir/$1"; }
# put NAME FORMAT [ARG...] [-a]: printf's escapes (\xHH) into the seed; -a appends.
put() {
  local name=$1 args=("${@:2}")
  if [ "${args[-1]}" = -a ]; then
    unset 'args[-1]'
    printf "${args[@]}" >> "$dir/$name"
  else
    printf "${args[@]}" > "$dir/$name"
  fi
}

# Versioned data files: the writer's own form (dfile_write_*), then records in the harness's
# field order at an older, the current, a nested and a newer structure version.
versioned_samples() {
  local v=' 5.000000  # Datenversionsnummer\n'
  local s=' # Strukturversionsnummer\n'
  put written.dat " 2.000000  # Datenversionsnummer\n 1.100000$s"
  put written.dat ' x  1.234568e+04  -7  Wort  zwei\x8cWorte  !\xa7$%%&/()=? \n 5 a b\nc\n 0 \n# Ende\n' -a
  put records.dat "$v 4.000000$s"
  put records.dat ' x  1.234568e+04  -7  Wort  zwei\x8cWorte  !\xa7$%%&/()=?  5 a b\nc  alt\x8cText  3.500000e+00  2 \n 0 \n' -a
  put records.dat " 1.000000$s"' y  Wort  0  1.000000e+00 \n 0 \n' -a
  put records.dat " 2.500000$s"'# Kommentar\n z  -2.500000e+00  3  Wort  Neu!  4 Text  1.000000e+00  7 \n 1 \n' -a
  put records.dat " 3.000000$s"' q  0.000000e+00  0  a  b  c  1 d  0.000000e+00  1 \n 0 \n 0 \n' -a
  put newer.dat "$v 6.000000$s"' x  1.0  1  a  b \n'
}

# Concrete material sets as concrete_material_set_write writes them, each with the safety
# factors after it: grades by code with a free steel, a free concrete, lightweight concrete,
# the older edition's codes, and the older records of the readers' tests.
concrete_samples() {
  local v=' 1.000000  # Datenversionsnummer\n'
  local f=' 1.000000 # Strukturversionsnummer\n 1.500000e+00  1.300000e+00  1.500000e+00  1.500000e+00 '
  f+=' 1.150000e+00  1.000000e+00  1.000000e+00  1.150000e+00 \n'
  put codes.dat "$v"' 1.000000e+00  9  0  2.200000e+03  0.000000e+00 \n 3  0.000000e+00 \n'
  put codes.dat ' 999  1.000000 # Strukturversionsnummer\n Mein\x8cStahl  4.500000e+05  4.800000e+05 ' -a
  put codes.dat ' 2.000000e-02  2.050000e+08  0.000000e+00 \n\n'"$f" -a
  put free_concrete.dat "$v"' 1.000000e+00  999  1.200000 # Strukturversionsnummer\n 25er\x8cBeton '
  put free_concrete.dat ' 3.000000e+04  8.500000e-01  -2.000000e-03  -3.500000e-03  2.000000e+00  0 ' -a
  put free_concrete.dat ' 2.200000e+03  0.000000e+00  0  3.100000e+07 \n\n 4  0.000000e+00 \n 4  0.000000e+00 \n'"$f" -a
  put lightweight.dat "$v"' 1.000000e+00  9  1  1.800000e+03  0.000000e+00 \n 3  0.000000e+00 \n 4  0.000000e+00 \n'"$f"
  put older_edition.dat "$v"' 1.000000e+00  4 \n 2 \n 2 \n'"$f"
  put record_1_1.dat "$v"' 1.0 999\n 1.1 # S\n Frei\x8cBeton 30000 0.85 -0.002 -0.0035 2 0 2400 0 27000000\n 3 0.0\n 3 0.0\n'
  put record_unversioned.dat "$v"' 1.0 999\n Alt 30000 0.85 -0.002 -0.0035 2 0 2200 0\n 3 0.0\n 3 0.0\n'
}

# Layups of the panel catalogue in the harness's byte form: a value byte is 16 plus the value
# over its scale (thickness 1 mm, G_R 5000 kN/m2, f_R 0.1 N/mm2, charring 0.05 mm/min, lamella
# width 10 mm); a layer is direction, thickness, material (0 softwood), grade (5 C24).
clt_samples() {
  layup three_layers.bin 0 1 20 20 20
  layup five_layers.bin 2 3 23 23 23 23 23
  layup five_layers_thick.bin 1 6 60 30 40 30 60
}
bytes() { local b; for b in "$@"; do printf "\\x$(printf %02x "$b")"; done; }
layup() { # NAME TYPE LINE THICKNESS... (x and y in turn from the upper face)
  local name=$1 n=$(($# - 3)) d=0 t k
  {
    # layer count, type, line, charred layers fall off, plate shear quartered,
    # G_R 50000, f_R 1.0, charring 0.65, lamella widths 150
    bytes "$n" "$2" "$3" 0 0 26 26 29 31 31
    for t in "${@:4}"; do bytes "$d" $((16 + t)) 0 5; d=$((1 - d)); done
    for k in $(seq $((20 - n))); do bytes 0 16 0 0; done
    # the stress check's duration classes, the layer text, then each side charred at 60 and
    # 90 min (k_2, k_3 1.0), then 40 mm off the upper face
    bytes 2 3 7
    for k in 1 2 3 4; do bytes 46 16 16 46 16 16 26 26; done
    bytes 0 36 16
  } > "$dir/$name"
}

# Connection descriptions of the fastener tests' joints as the harness's struct bytes: the
# harness source writes them when built as a plain program with TAVO_FUZZ_WRITE_SEEDS.
connection_samples() {
  [ "$golden_only" = 1 ] && return   # builds a program; its seeds copy no golden file
  local exe
  exe=$(mktemp)
  ${CXX:-c++} -std=c++17 -DTAVO_FUZZ_WRITE_SEEDS -I "$root/src" -I "$root/tests/fasteners" \
    "$root/tests/fasteners/fuzz_connection_design.cpp" -o "$exe"
  "$exe" "$dir"
  rm -f "$exe"
}

if [ $# -gt 0 ]; then
  sources=""
  for name in "$@"; do
    src=$(find tests -name "$name.cpp" | head -n 1)
    [ -n "$src" ] || { echo "no harness $name under tests/" >&2; exit 1; }
    sources="$sources $src"
  done
else
  sources=$(find tests -name 'fuzz_*.cpp' | sort)
fi
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
for src in $sources; do
  name=$(basename "$src" .cpp)
  target=$out_root/$(dirname "$src")/fuzz_seeds/$name
  # Written aside first: --golden keeps only the harnesses that copied a golden file.
  dir=$scratch/$name
  mkdir -p "$dir"
  reads_golden=0
  seeds_of "$name"
  if [ "$golden_only" = 1 ] && [ "$reads_golden" = 0 ]; then
    rm -rf "$dir"
    continue
  fi
  rm -rf "$target"
  if [ -z "$(ls -A "$dir")" ]; then
    rmdir "$(dirname "$target")" 2>/dev/null || true
  else
    mkdir -p "$(dirname "$target")"
    mv "$dir" "$target"
    echo "${target#"$root"/}: $(ls "$target" | wc -l) seeds"
  fi
  rm -rf "$dir"
done
