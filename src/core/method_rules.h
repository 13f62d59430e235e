// The geometry limits of the method the printed calculation cites, DIN EN 1995-1-1/NA:2013-08, NCI
// NA.6.7 (unreinforced openings) and NCI NA.6.8.4 (reinforced openings): each limit one constant, its
// rule text formed here from that constant, once for the window's labels, the verdict and the print.
#pragma once
#include "core/arrangement.h"
#include "core/rule_limits.h"
#include "fasteners/connection_input_check.h"
#include <string>
#include <vector>

// A rule that blocks the calculation of a position.
enum class PositionRule {
    ServiceClass3Unreinforced,   // an unreinforced opening in service class 3, under every set
    SolidTimberUnreinforced,     // an unreinforced opening in solid softwood or hardwood
    CarbonScrewsServiceClass3,   // carbon-steel screws with d > 4 mm in service class 3
    BarAnchorage,                // no length anchors the bars beyond both crack lines inside the beam
    BarLength,                   // the chosen length is not admissible (too short, beyond the beam, not crossing)
    BarCount,                    // more rods or screws per edge than fit across the width
    // The geometry limits of the method (below):
    ChordTop,                    // h_ro below its least share of h
    ChordBottom,                 // h_ru below its least share of h
    OpeningLength,               // a beyond its share of h
    OpeningDepth,                // h_d beyond its share of h, or no depth left at all
    OpeningSize,                 // no opening of d > 50 mm, reinforced or not: a hole outside the method
    OpeningProportion,           // reinforced: a/h_d beyond its limit
    PlateEdge,                   // glued-on plates reaching beyond a chord: h_1 > min(h_ro, h_ru)
    PlateSize,                   // glued-on plates without width a_r or thickness t_r
    PlateWidth,                  // glued-on plates: a_r outside 0,25 a ... 0,6 l_t,90
    PlateDepth,                  // glued-on plates: h_1 below 0,25 a
};

// The rules of the rods' or screws' arrangement that leave no arrangement to design (`bars` is
// REINFORCEMENT_RODS or _SCREWS): more per edge than fit across the width, a length that is not
// admissible, and screws that no length anchors, as their lengths come from a list. Rods that no length
// anchors are named by the check (their anchorage not met).
bool rejects_arrangement(PositionRule rule, int bars);

struct RuleBreach {
    PositionRule rule;
    std::string text;   // UTF-8, symbols written "l_ad": the rule with the values that break it
    std::string list_text;   // the same in the output list's form, with a decimal point
};

// NCI NA.6.7: an opening is one whose clear size d exceeds 50 mm (mm).
constexpr double OPENING_SIZE_MIN = 50.0;
// NCI NA.6.7, unreinforced: h_ro, h_ru ≥ 0,35 h; a ≤ 0,4 h; h_d ≤ 0,15 h; service classes 1 and 2 only.
constexpr double UNREINFORCED_CHORD_MIN = 0.35;
constexpr double UNREINFORCED_LENGTH_MAX = 0.4;
constexpr double UNREINFORCED_DEPTH_MAX = 0.15;
constexpr int UNREINFORCED_SERVICE_CLASS_MAX = 2;
// Carbon-steel screws thicker than SCREW_CARBON_MAX_D only in service classes up to
// SCREW_CARBON_SERVICE_CLASS_MAX: the fastener library's own limits, which its input check judges by;
// stainless ones and rods and plates in every class.
constexpr double SCREW_CARBON_MAX_D = kCarbonScrewMaxD;  // mm
constexpr int SCREW_CARBON_SERVICE_CLASS_MAX = kCarbonScrewServiceClassMax;
// NCI NA.6.8.4, reinforced: h_ro, h_ru ≥ 0,25 h; a ≤ h; h_d ≤ 0,4 h with glued-on plates, ≤ 0,3 h with
// glued-in rods or screws; a/h_d ≤ 2,5.
constexpr double REINFORCED_CHORD_MIN = 0.25;
constexpr double REINFORCED_LENGTH_MAX = 1.0;
constexpr double PLATES_DEPTH_MAX = 0.4;
constexpr double BARS_DEPTH_MAX = 0.3;
constexpr double REINFORCED_LENGTH_PER_DEPTH_MAX = 2.5;
// NCI NA.6.8.4, glued-on plates: 0,25 a ≤ a_r ≤ 0,6 l_t,90 and h_1 ≥ 0,25 a.
constexpr double PLATE_WIDTH_MIN_PER_LENGTH = 0.25;
constexpr double PLATE_WIDTH_MAX_PER_LT90 = 0.6;
constexpr double PLATE_DEPTH_MIN_PER_LENGTH = 0.25;

// The opening's rules in the order of the window's rule labels.
enum OpeningRuleSlot { OPENING_RULE_HRO, OPENING_RULE_HRU, OPENING_RULE_A, OPENING_RULE_HD, OPENING_RULE_D, OPENING_RULE_COUNT };

struct OpeningGeometry {
    double h = 0, h_ro = 0, h_ru = 0, a = 0;   // mm; a is h_d for a circular opening
    bool circular = false;
    int reinforcement = REINFORCEMENT_NONE;    // REINFORCEMENT_PLATES, _RODS, _SCREWS or none
};

struct MethodRule {
    PositionRule rule = PositionRule::OpeningDepth;
    std::string text;     // UTF-8, symbols written "h_ro": the rule as stated ("h_ro ≥ 0,35 h")
    bool broken = false;
    // False where the values it rests on do not exist (h_d of an opening without depth): neither kept nor broken.
    bool judged = true;
    std::string breach;   // the text with the values that break it; "" while it holds
    // The same two in the output list's form, with a decimal point ("h_ro ≥ 0.35 h").
    std::string list_text, list_breach;
    // The comparison with its values, kept or broken ("h_d = 120 mm ≤ 0,3 h = 120 mm"), and its list form.
    std::string values, list_values;
};

struct OpeningRules {
    double h_d = 0;   // h - h_ro - h_ru
    double a = 0;     // the opening's length: h_d for a circular opening
    double d = 0;     // its size: the diagonal of a rectangle, the diameter of a circle
    // The labels' rules; the last is the size d > 50 of an unreinforced opening, the proportion a/h_d
    // of a reinforced one.
    MethodRule rule[OPENING_RULE_COUNT];
    // The size d > 50 of every opening, reinforced or not (the same rule as the last slot's unreinforced).
    MethodRule size;
};

// The words of the rule an opening without depth breaks: its chords leave room for it in the beam.
constexpr const char* OPENING_DEPTH_LEFT_RULE = "h_ro + h_ru < h";
// An opening without depth, h_ro + h_ru ≥ h at the rules' resolution: it lies in no beam, and the rule it
// breaks is OPENING_DEPTH_LEFT_RULE, whatever its size, its detailing or its checks' numbers come to.
inline bool opening_without_depth(double h, double h_ro, double h_ru) { return !rule_above(h - h_ro - h_ru, 0.0); }

// A hole of OPENING_SIZE_MIN or less is no opening of the method, reinforced or not: NCI NA.6.7 defines
// the openings as larger, and NCI NA.6.8.4 reinforces those. Nothing of such a hole is verified. An opening
// without depth is no small hole: it breaks its depth rule, and is named by it.
inline bool hole_outside_method(const OpeningRules& o) { return o.size.broken && rule_above(o.h_d, 0.0); }

// What the rules of a position came to, judged once by whoever derived its inputs (core/derived_inputs.h,
// rules_found) and handed to every verdict of its print (core/verdict.h): a rule broken, and a hole the
// method does not cover (reinforced or not; every such position breaks its size rule too).
struct RulesFound {
    bool broken = false;
    bool outside_method = false;
};

OpeningRules opening_rules(const OpeningGeometry& g);

// Glued-on plates lie on the beam: their edge h_1 above and below the opening reaches no further
// than the chords, h_1 ≤ min(h_ro, h_ru), and their width a_r and thickness t_r are positive.
MethodRule plate_edge_rule(double h_1, double h_ro, double h_ru);
MethodRule plate_size_rule(double a_r, double t_r);
// The annex's proportions of glued-on plates (NCI NA.6.8.4): their width against the opening's length a
// and the tension zone l_t,90 (NA.6.7: 0,5 (h_d + h), round 0,353 h_d + 0,5 h), their depth h_1 against a.
MethodRule plate_width_rule(double a_r, double a, double l_t90);
MethodRule plate_depth_rule(double h_1, double a);
// The same two for the opening `g` (a round one's a is its h_d): not judged where it has no depth.
MethodRule plate_width_rule(const OpeningGeometry& g, double a_r);
MethodRule plate_depth_rule(const OpeningGeometry& g, double h_1);
// l_t,90 of the opening as the plates' rule takes it (mm).
double plate_rule_lt90(const OpeningGeometry& g);

// The rules above that the position breaks, appended to `out` in the labels' order, then the plates'.
void method_rule_breaches(const OpeningGeometry& g, double h_1, double a_r, double t_r, std::vector<RuleBreach>& out);

// The service classes from 1 up to `max` as the rules name them: "NKL 1", "NKL 1 und 2", "NKL 1, 2 und 3".
std::string service_classes_up_to(int max);
// Those beyond `max` up to the last: "NKL 3", "NKL 2 und 3"; empty where `max` is the last.
std::string service_classes_beyond(int max);
// An unreinforced opening allowed in every class up to `max`: "unverstärkt in jeder NKL (NKL 1, 2 und 3)".
std::string unreinforced_every_class_text(int max);

// An unreinforced opening only in the service classes up to `max` (UNREINFORCED_SERVICE_CLASS_MAX):
// "unverstärkt nur in NKL 1 und 2", its values "…: NKL 3 > 2", broken beyond `max`. The window's
// labels, the verdict and the print state it from here.
MethodRule unreinforced_service_class_rule(int nkl, int max = UNREINFORCED_SERVICE_CLASS_MAX);

// Carbon-steel screws thicker than `max_d` only in the service classes up to `max_class`, stainless
// ones in every class; true where the screws break it.
bool carbon_screws_barred(int nkl, bool stainless, double d_mm, double max_d = SCREW_CARBON_MAX_D,
                          int max_class = SCREW_CARBON_SERVICE_CLASS_MAX);
// That rule's words, for where the fastener library gives none: "Schrauben aus Kohlenstoffstahl mit
// d > 4 mm nur in NKL 1 und 2" (sep: the decimal sign).
std::string carbon_screws_rule_text(char sep = ',', double max_d = SCREW_CARBON_MAX_D,
                                    int max_class = SCREW_CARBON_SERVICE_CLASS_MAX);

// A limit's number as the rule texts write it: "0,35", "50"; the output list's with sep '.'.
std::string method_number(double v, char sep = ',');
