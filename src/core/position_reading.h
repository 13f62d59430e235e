// The one reading of an opened position: every list, range and precision the window's fields have,
// and the replacement of what a file holds beyond them. The window fills its lists and sets its
// fields' ranges from here; the print through the core alone judges the same values the window shows.
#pragma once
#include "core/value_forms.h"  // IWYU pragma: export: the fields' forms (held_to, the grade names) come with their reading
#include <string>
#include <vector>

class TAVO52_DATA;
struct PositionReadReport;

// A value of the file as a message names it: the field's own text where the file wrote that value
// ("+1.2e4", "1e7", "10000.50"), the value in the file's number form otherwise (a value the file did not
// hold as a number, or one the reading moved before).
std::string file_text(const PositionReadReport& report, const std::string& field, double value);

// Forces are held to 0.001 kN (kNm), as the loads table shows them.
constexpr int FORCE_DECIMALS_HELD = 3;

// A "frei" load's k_mod, read, imported or typed: a positive number is taken into the one range of the
// file and the loads table, at least LOAD_KMOD_LEAST (the cell holds LOAD_KMOD_DECIMALS decimals) and at
// most `bound`, its service class's (free_kmod_max); a finer one is taken down to those decimals (the
// smaller resistance: 0.7555 is 0.755, 0.0015 is 0.001). No positive number is no k_mod: such a load is
// left out.
double free_kmod_taken(double kmod, double bound);
// Why a free k_mod was taken otherwise, as the messages name the rule (UTF-8): the service class's bound
// for one above it ("höchstens 0.9 in NKL 3 (EN 1995-1-1, Tabelle 3.1)"), the decimals taken down to and
// the least value for any other.
std::string free_kmod_rule_text(double kmod, int holzart, int nkl);
// What the loads table takes as a typed free k_mod in that service class (UTF-8), for a refused entry.
std::string free_kmod_allowed_text(int holzart, int nkl);


// One item of a list a field chooses from: what it stands for and its text (UTF-8).
struct ListItem {
    double value;
    std::string text;
};
// The plates' materials (the window's texts) and the grades of one of them; free material has none.
const std::vector<ListItem>& plate_materials();
std::vector<std::string> plate_grade_names(int material);
// The rods' diameters (mm) and steel grades (codes), as offered.
const std::vector<ListItem>& rod_diameters();
const std::vector<ListItem>& rod_steels();
// The screw products whose d and l a position takes from their tables.
std::vector<ListItem> screw_types();

// The admitted lengths of an arrangement in tenths of a millimetre: the least length the rule admits
// taken up to the tenth, the greatest taken down; false when no tenth lies between them.
struct BarArrangement;
bool admitted_tenths(const BarArrangement& a, double* lo, double* hi);

// On opening a position: each stored value beyond the lists, ranges and precision of the fields
// that show it, or beyond what the other values admit (a rod or screw length, the count across the
// width), is replaced (by the nearest admissible value where there is an order) until no value moves
// any more, and every value that ends different from the file is named once in the object's opening
// report, with the file's value and the one taken. The loads' forces are held to 0.001 kN.
void name_out_of_range_values(TAVO52_DATA& d);

// On opening a position: each stored value that the inputs derive otherwise (the plates' f_t,k, the
// washer of the screws' table) is replaced and named in the object's opening report with the file's
// value and the derived one. Plates not in use follow their grade without a word; a washer is named where
// the screws have one.
void name_replaced_derived_values(TAVO52_DATA& d);
