// The arrangement of the rods or screws beside an opening: which lengths anchor them beyond both
// crack lines and stay inside the beam. One function for the window's lists, ranges and rules.
#pragma once
#include <string>

// The reinforcement of an opening, numbered as the position file stores it (verst_typ); the
// window, the checks, the print and the drawing all use this one enumeration.
enum Reinforcement : int {
    REINFORCEMENT_NONE = -1,   // unreinforced, or no kind chosen
    REINFORCEMENT_PLATES = 0,
    REINFORCEMENT_RODS = 1,
    REINFORCEMENT_SCREWS = 2,
};

struct ArrangementInput {
    int opening = 0;               // OPENING_RECTANGULAR or OPENING_CIRCULAR
    double h = 0, h_ro = 0, h_ru = 0;  // mm
    int bars = REINFORCEMENT_RODS;  // REINFORCEMENT_RODS or REINFORCEMENT_SCREWS
    bool from_bottom = false;      // put in from the lower edge
    double d = 0;                  // rod d_r or screw d (mm)
};

struct BarArrangement {
    double need = 0;        // least length beyond each crack line (mm)
    double fixed_side = 0;  // length beyond the crack line on the side the bar enters (mm): not set by l
    double crossing = 0;    // length at which the bar reaches the far crack line (mm)
    double l_min = 0;       // least length that reaches `need` beyond the far crack line: crossing + need (mm)
    double l_max = 0;       // the beam's depth h (mm)
    bool fits = false;      // some length from l_min to l_max anchors the bar on both sides
    std::string rule;       // UTF-8: the rule that cannot be met with its values; "" when it fits
    std::string list_rule;  // the same in the output list's form, with a decimal point

    // The rule of the far side judged as the check judges it: anchored l - crossing beyond that line.
    bool admits(double l) const;
};

// Lengths of a rod or screw of length l in the residual sections above (l_ad_o) and below
// (l_ad_u) an opening, inserted from the top (from_bottom 0) or from the bottom (1).
void embedded_lengths(int typ_durchbruch, double h, double h_ro, double h_ru, double l,
                      int from_bottom, double* l_ad_o, double* l_ad_u);

// Least length beyond a crack line: glued-in rods max(10 d, 0.5 d²) (DIN EN 1995-1-1/NA, NCI NA.6.8.4),
// fully threaded screws 4 d.
double arrangement_anchorage(int bars, double d);

// The anchorage rule, judged here for the arrangement and for the check alike: l_ad ≥ need.
bool anchorage_holds(double l_ad, double need);

BarArrangement bar_arrangement(const ArrangementInput& in);

// Of n lengths, the index of the admissible one nearest `wanted`; of two as near, the longer: it
// anchors further beyond the far crack line. -1 when no length is admissible.
int nearest_admissible_length(const double* lengths, int n, double wanted, const BarArrangement& a);

// The length a place in a list of n lengths, short to long, stands for: its own; a place past the end
// stood for one beyond the longest, a place before the start for one below the shortest.
double screw_place_length(const double* lengths, int n, int index);

// A length as the rule texts of the core and the window write it ("12 mm", "12,5 mm"); the output
// list's form with sep '.'.
std::string arrangement_mm(double v, char sep = ',');
// A length against its limit in a broken rule, with all the decimals the rules judge ("433,45 mm").
std::string arrangement_limit_mm(double v, char sep = ',');
// The admissible lengths as the window's label states them: "390 mm ≤ l_e ≤ h = 400 mm", or where
// none anchors the bars "keine Länge l_e verankert beidseits l_ad ≥ 160 mm".
std::string arrangement_range_text(const BarArrangement& a, int bars);
// The anchorage rule as stated: "l_ad ≥ max{0,5 d_r²; 10 d_r}" for rods, "l_ad ≥ 4 d" for screws.
std::string anchorage_rule_text(int bars, char sep = ',');
// Its right side alone: "max{0,5 d_r²; 10 d_r}", "4 d".
std::string anchorage_need_text(int bars, char sep = ',');

// A screw length the program replaced, in one wording for the report on an opened file and the window:
// the field "Schraubenlänge (d = 12 mm, Liste Nr. 0 bis 10, zulässig 258 bis 360 mm)", a length
// "l = 360 mm" and a place in the list "Nr. 11".
std::string screw_length_field(double d, int list_count, const BarArrangement& a);
std::string screw_length_value(double l);
std::string screw_list_place(int index);
// A screw diameter as the lists, the reading and the window's messages name it.
std::string screw_diameter_value(double d);
// A chosen diameter the product's list does not hold, replaced by one it holds.
std::string screw_diameter_replaced(const std::string& product, double chosen, double taken);
// A length chosen before that the list no longer admits (or no longer holds), and the one taken:
// "<field>: gewählt l = 480 mm, übernommen l = 440 mm".
std::string screw_length_replaced(const std::string& field, double chosen, bool in_list, double taken);

// The fastener and the section that set the spacings of the bars across the width b.
struct SpacingInput {
    int bars = REINFORCEMENT_RODS;  // REINFORCEMENT_RODS or REINFORCEMENT_SCREWS
    int screw_type = 0;      // product of the screws (FT_*); rods are spaced as fitted bolts
    bool predrilled = false; // screws only: rods always sit in a drilled hole
    int holzart = 0;         // wood kind of the beam
    double rho_k = 0;        // kg/m³
    double d = 0;            // rod d_r or screw d (mm)
    double b = 0;            // beam width (mm)
};

struct BarSpacings {
    bool known = false;      // the spacing rules give a spacing a_2 > 0 for this fastener
    double a_2 = 0, a_3c = 0, a_4c = 0;  // mm, along the grain at angle 0
    int across = 0;          // bars that fit across b: (b - 2 a_4,c) / a_2 + 1, at most one per millimetre
};

BarSpacings bar_spacings(const SpacingInput& in);
