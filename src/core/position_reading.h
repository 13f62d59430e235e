// The one reading of an opened position: every list, range and precision the window's fields have,
// and the replacement of what a file holds beyond them. The window fills its lists and sets its
// fields' ranges from here; the print through the core alone judges the same values the window shows.
#pragma once
#include "core/value_forms.h"
#include <string>
#include <vector>

class TAVO52_DATA;

// Forces are held to 0.001 kN (kNm), as the loads table shows them.
constexpr int FORCE_DECIMALS_HELD = 3;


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
