// What the program derives from a position's stored inputs before it calculates and prints: the
// screw's dimensions from its table row, the plates' f_t,k from their grade, a circular opening's a,
// the beam's ρ_k, the minimum spacings of the rods or
// screws, each load's k_mod from its class, and the rules that block a calculation. The window,
// the calculation before it prints and the tests all take them from here.
#pragma once
#include "core/arrangement.h"
#include "core/method_rules.h"
#include <string>
#include <vector>

class TAVO52_DATA;

// The stored inputs the derived values follow, as the position file holds them.
struct DerivationInput {
    int holzart = 0, holzguete = 0, nkl = 1;
    int typ_durchbruch = 0;
    double b = 0, h = 0, h_ro = 0, h_ru = 0, a = 0;  // mm
    int verstaerkt = 0, verst_typ = 0;
    double a_r = 0, h_1 = 0, t_r = 0;   // glued-on plates (mm)
    int mat_laschen = 0, guete_laschen = 0;   // the plates' material and grade
    double ftk_laschen = 0;   // their f_t,k as stored (N/mm²): kept for free material or an unknown grade
    double d_r = 0, l_e = 0;   // rods (mm)
    int n_gs = 0, unten_gs = 0;
    int typ_schraube = 0, d_schraube = 0, l_schraube = 0;  // screw product and its table indexes
    int n_sc = 0, vorgebohrt = 0, unten_sc = 0, rostfrei = 0, unterleg_art = 0;
    // The screw's dimensions as they stand, kept where no table row names them.
    double sc_d = 0, sc_d1 = 0, sc_dk = 0, sc_l = 0, sc_lef = 0, d_unterleg = 0;
    std::vector<int> kled;      // the loads' classes, in the order of the loads
    std::vector<double> kmod;   // their stored k_mod ("frei" keeps it)
};

DerivationInput derivation_input(const TAVO52_DATA& d);
// The same inputs (and the loads) onto another data object: a scratch copy the window writes its form over.
void copy_derivation_inputs(const TAVO52_DATA& from, TAVO52_DATA& to);

// The rules' own predicates and texts (UTF-8), for the window's rules on the inputs it shows.
bool rule_service_class3_unreinforced(int nkl, bool reinforced);
bool rule_solid_timber_unreinforced(int holzart, bool reinforced);
std::string service_class3_unreinforced_text(int max = UNREINFORCED_SERVICE_CLASS_MAX);
// The window's choice of service class nkl: "NKL 3 (nur bei verstärkten Querschnitten)" beyond
// UNREINFORCED_SERVICE_CLASS_MAX, else "NKL 1".
std::string service_class_choice_text(int nkl);
std::string solid_timber_unreinforced_text();

// The opening's depth h_d = h - h_ro - h_ru and its length a; a circle's length is its depth, to the
// tenth its field holds. circle_a: a circle with a depth, whose a replaces the stored one. The
// window's fields, its drawing and the calculation take them from here.
struct OpeningExtent {
    double h_d = 0, a = 0;
    bool circle_a = false;
};
OpeningExtent opening_extent(bool circular, double h, double h_ro, double h_ru, double a);

struct DerivedInputs {
    bool rho_known = false;
    double rho_k = 0;                // kg/m³ of the beam
    int bars = REINFORCEMENT_NONE;   // REINFORCEMENT_RODS or _SCREWS of a reinforced opening, else none
    // Screws: the table row (d, d1, dk) and the length in it (l, l_ef); the stored values where the
    // table has no such row or length.
    bool screw_row = false, screw_length = false;
    double sc_d = 0, sc_d1 = 0, sc_dk = 0, sc_l = 0, sc_lef = 0, d_unterleg = 0;
    double bar_d = 0, bar_l = 0;     // rod d_r and l_e, or screw d and l (mm)
    bool circle_a = false;           // a circular opening's a is its depth h_d (mm); else the stored a
    double a = 0;
    // The plates' f_t,k (N/mm²) of their material and grade, to the two decimals the window shows;
    // the stored one for free material or a grade without a value.
    bool plate_ftk_known = false;
    double ftk_laschen = 0;
    BarSpacings spacings;            // bars only
    BarArrangement arrangement;      // bars only
    std::vector<double> kmod;        // per load: its class's k_mod, a "frei" load's own
    // The rules as the window shows them: the opening's in its labels' order, each with its text and
    // verdict, and the plates' edge (plates only).
    int reinforcement = REINFORCEMENT_NONE;   // the kind the rules judge; none for an unreinforced opening
    OpeningRules opening;
    MethodRule plate_edge;
    MethodRule plate_width, plate_depth;   // the annex's proportions of the plates (plates only)
    std::vector<RuleBreach> rules;   // the rules the position breaks, none when it may be calculated

    bool breaks(PositionRule rule) const;
};

// All derived values of the inputs; trial_d_index >= 0 asks for the screws of that table row in
// place of the stored one (the window's trial of each diameter).
DerivedInputs derive_inputs(const DerivationInput& in, int trial_d_index = -1);
DerivedInputs derive_inputs(const TAVO52_DATA& d, int trial_d_index = -1);

// f_t,k (N/mm²) of glued-on plates of a material and grade, a_r wide and t_r thick, to two decimals;
// false for free material and for a material or grade the tables do not hold.
bool plate_tensile_strength(int material, int grade, double a_r, double t_r, double* ftk);

// Writes the derived values into the data object: ρ_k, the plates' f_t,k, a circle's a, the screw data (the washer only with the
// calculation, apply_screw_table) and the spacings of the
// reinforcement's rods or screws, and the loads' k_mod (only where they differ).
void apply_derived_inputs(TAVO52_DATA& d, const DerivedInputs& x);
// The screw data alone from the table row the data object names (the calculation's own step); the
// washer's diameter only where the screws have a washer.
void apply_screw_table(TAVO52_DATA& d);
// derive_inputs and apply_derived_inputs of the data object's own inputs.
DerivedInputs derive_position_inputs(TAVO52_DATA& d);

// The rules the data object's stored inputs break.
std::vector<RuleBreach> position_rule_breaches(const TAVO52_DATA& d);
// What the derived rules came to, for the verdicts of a print.
RulesFound rules_found(const DerivedInputs& x);

// k_mod of a load class for the beam's material and service class; LoadRow's default 0.9 where
// the tables give none (also for "frei" and a class outside 0 to 8).
double class_kmod(int holzart, int grade, int nkl, int kled);
// EN 1995-1-1, 3.1.3, Table 3.1: the largest k_mod (instantaneous action) of the beam's materials, solid
// timber (EN 14081-1), glued-laminated timber (EN 14080) and LVL alike: 1.1 in service classes 1 and 2,
// 0.9 in service class 3. A free k_mod above it would raise a design strength beyond what the table admits.
constexpr double KMOD_INSTANTANEOUS_NKL12 = 1.1;
constexpr double KMOD_INSTANTANEOUS_NKL3 = 0.9;
// The largest free k_mod of the beam's wood kind in its service class (a class outside 1 to 3 is taken as
// the nearest one).
double free_kmod_max(int holzart, int nkl);
// That bound as the messages name it (UTF-8): "höchstens 0.9 in NKL 3 (EN 1995-1-1, Tabelle 3.1)".
std::string free_kmod_max_text(int holzart, int nkl);

// The k_mod of every class but "frei" for one beam and service class, looked up once for all loads.
struct ClassKmods {
    double of_class[8] = {};   // classes 0 to 7
    double free_max = KMOD_INSTANTANEOUS_NKL12;   // a "frei" load's k_mod at most (free_kmod_max)
    // A load's k_mod: its class's, or for a "frei" load its own (stored), at most free_max.
    double load(int kled, double stored) const;
};
ClassKmods class_kmods(int holzart, int grade, int nkl);

// The grade a new grade list of a wood kind starts at: C24 for softwood (beam and plates alike, as
// the data object's defaults), the first grade for any other kind.
int default_grade(int material);

// The beam's wood kind (MAT_SOFTWOOD, _HARDWOOD, _GLULAM_DIN, _GLULAM_EC) of a grade an import names by
// its exchange code; -1 for veneer lumber, which is no kind of the beam's (the kind shown is kept).
// A code of no class is taken as softwood.
int wood_kind_of_grade_code(int code);

// The notice when rods cannot be anchored on the side they enter, whatever their length (UTF-8): the
// rod is too thick or the section too low, with the core's rule and its values. "" otherwise.
std::string rod_too_thick_notice(const DerivedInputs& x);
