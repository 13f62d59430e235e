#include "core/derived_inputs.h"
#include "core/method_rules.h"
#include "core/rule_limits.h"
#include "core/value_forms.h"
#include "core/tavo52_data.h"
#include "core/verdict.h"

#include "fasteners/opening_formulas.h"
#include "fasteners/partial_factors.h"
#include "materials/fastener_records.h"
#include "materials/material_codes.h"
#include "materials/screw_catalogues.h"
#include "materials/timber_factors.h"
#include "materials/timber_grade_codes.h"
#include "materials/timber_strengths.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace {

// The strength tables give kN/m²; the plates' field holds N/mm² with two decimals.
constexpr double kKnPerM2ToNPerMm2 = 0.001;
constexpr double kPlateFtkHundredths = 100.0;

// The screw data of the table row and length the inputs name; the stored ones where there are none.
void derive_screw(const DerivationInput& in, int d_index, DerivedInputs& x)
{
    x.sc_d = in.sc_d, x.sc_d1 = in.sc_d1, x.sc_dk = in.sc_dk, x.sc_l = in.sc_l, x.sc_lef = in.sc_lef;
    x.d_unterleg = in.d_unterleg;
    if (!is_listed_screw(in.typ_schraube)) return;
    const FastenerRow* row = fastener_table_row(in.typ_schraube, d_index);
    if (!row) return;
    x.screw_row = true;
    x.sc_d = row->d;
    x.sc_d1 = row->d1;
    x.sc_dk = row->dk;
    x.screw_length = fastener_row_length(row, in.l_schraube, &x.sc_l, &x.sc_lef);
    x.d_unterleg = washer_outer_diameter(x.sc_d, screw_washer_series(in.typ_schraube, in.unterleg_art));
}

// The washer's diameter is stored with the position: only the calculation takes it from the table.
void write_screw(TAVO52_DATA& d, const DerivedInputs& x, bool washer)
{
    d.sc_d = x.sc_d, d.sc_d1 = x.sc_d1, d.sc_dk = x.sc_dk, d.sc_l = x.sc_l, d.sc_lef = x.sc_lef;
    if (washer) d.d_unterleg = x.d_unterleg;
}

// A broken rule in both forms: the window's with a decimal comma, the output list's with a point.
template <class Text>
void add_rule(DerivedInputs& x, PositionRule rule, Text text)
{
    x.rules.push_back({rule, text(','), text('.')});
}

void bar_rules(const DerivationInput& in, DerivedInputs& x)
{
    const bool rods = x.bars == REINFORCEMENT_RODS;
    const std::string what = rods ? "Gewindestangen" : "Schrauben";
    const std::string l = rods ? "l_e" : "l";
    const BarArrangement& a = x.arrangement;
    // A screw without a length of its table has no length to judge (its table is not loaded).
    const bool length_known = rods || x.screw_length || x.sc_l > 0.0;
    // Where no length can anchor the bars, the length itself is still held to crossing the opening
    // inside the beam: each is named.
    if (!a.fits) {
        x.rules.push_back({PositionRule::BarAnchorage, what + ": " + a.rule, what + ": " + a.list_rule});
        if (length_known && !rule_above(x.bar_l, a.crossing))
            add_rule(x, PositionRule::BarLength, [&](char sep) {
                return what + " kreuzen den Durchbruch nicht: " + l + " = " + arrangement_limit_mm(x.bar_l, sep) +
                       u8" ≤ " + arrangement_limit_mm(a.crossing, sep);
            });
    }
    if (length_known && rule_above(x.bar_l, a.l_max))
        add_rule(x, PositionRule::BarLength, [&](char sep) {
            return what + u8" länger als der Träger: " + l + " = " + arrangement_limit_mm(x.bar_l, sep) +
                   " > h = " + arrangement_limit_mm(a.l_max, sep);
        });
    else if (a.fits && length_known && !a.admits(x.bar_l))
        add_rule(x, PositionRule::BarLength, [&](char sep) {
            return what + " zu kurz: " + l + " = " + arrangement_limit_mm(x.bar_l, sep) + " < " +
                   arrangement_limit_mm(a.l_min, sep) + u8" (Verankerungslänge l_ad ≥ " + arrangement_mm(a.need, sep) +
                   " hinter jeder Risslinie)";
        });
    const BarSpacings& s = x.spacings;
    const int count = rods ? in.n_gs : in.n_sc;
    if (s.known && count > s.across)
        add_rule(x, PositionRule::BarCount, [&](char sep) {
            return what + " je Seite: n = " + std::to_string(count) + " passen nicht in die Breite b = " +
                   arrangement_mm(in.b, sep) + u8" (höchstens " + std::to_string(s.across) + " mit a_2 = " +
                   arrangement_mm(s.a_2, sep) + ", a_4,c = " + arrangement_mm(s.a_4c, sep) + ")";
        });
}

}  // namespace

// The method cites the German annex whatever set supplies the factors: its service classes hold for every set.
bool rule_service_class3_unreinforced(int nkl, bool reinforced)
{
    return nkl > UNREINFORCED_SERVICE_CLASS_MAX && !reinforced;
}

bool rule_solid_timber_unreinforced(int holzart, bool reinforced)
{
    return (holzart == MAT_SOFTWOOD || holzart == MAT_HARDWOOD) && !reinforced;
}

std::string service_class3_unreinforced_text(int max)
{
    // A limit at the last class leaves no class to reinforced openings alone.
    if (max >= SERVICE_CLASS_LAST) return unreinforced_every_class_text(max);
    return service_classes_beyond(max) + u8" nur bei verstärkten Querschnitten";
}

std::string service_class_choice_text(int nkl)
{
    const std::string name = "NKL " + std::to_string(nkl);
    return nkl > UNREINFORCED_SERVICE_CLASS_MAX ? name + u8" (nur bei verstärkten Querschnitten)" : name;
}

std::string solid_timber_unreinforced_text() { return u8"Unverstärkte Durchbrüche in Nadel- oder Laubholz sind nicht zulässig"; }

double class_kmod(int holzart, int grade, int nkl, int kled)
{
    double kmod = LoadRow().kmod;
    if (kled < 0 || kled >= LOAD_CLASS_FREE || !get_kmod(holzart, grade, nkl, kled, &kmod, nullptr)) return LoadRow().kmod;
    return kmod;
}

static_assert(sizeof(ClassKmods::of_class) / sizeof(double) == LOAD_CLASS_FREE, "one k_mod for each class but \"frei\"");

namespace {

// EN 1995-1-1, Table 3.1, instantaneous action, service classes 1, 2 and 3, for each wood kind of the beam.
struct FreeKmodMax {
    int holzart;
    double of_class[3];
};
const FreeKmodMax kFreeKmodMax[] = {
    {MAT_SOFTWOOD, {KMOD_INSTANTANEOUS_NKL12, KMOD_INSTANTANEOUS_NKL12, KMOD_INSTANTANEOUS_NKL3}},
    {MAT_HARDWOOD, {KMOD_INSTANTANEOUS_NKL12, KMOD_INSTANTANEOUS_NKL12, KMOD_INSTANTANEOUS_NKL3}},
    {MAT_GLULAM_EC, {KMOD_INSTANTANEOUS_NKL12, KMOD_INSTANTANEOUS_NKL12, KMOD_INSTANTANEOUS_NKL3}},
    {MAT_GLULAM_DIN, {KMOD_INSTANTANEOUS_NKL12, KMOD_INSTANTANEOUS_NKL12, KMOD_INSTANTANEOUS_NKL3}},
};
static_assert(KMOD_INSTANTANEOUS_NKL12 <= LOAD_KMOD_MAX, "no bound of a service class above the loads' own");

}  // namespace

double free_kmod_max(int holzart, int nkl)
{
    const int c = std::clamp(nkl, 1, 3) - 1;
    for (const FreeKmodMax& m : kFreeKmodMax)
        if (m.holzart == holzart) return m.of_class[c];
    // A kind the table does not hold takes the solid timber's row, as the strengths do.
    return kFreeKmodMax[0].of_class[c];
}

std::string free_kmod_max_text(int holzart, int nkl)
{
    return u8"höchstens " + format_file_double(free_kmod_max(holzart, nkl)) + " in NKL " +
           std::to_string(std::clamp(nkl, 1, 3)) + " (EN 1995-1-1, Tabelle 3.1)";
}

ClassKmods class_kmods(int holzart, int grade, int nkl)
{
    ClassKmods k;
    for (int c = 0; c < LOAD_CLASS_FREE; ++c) k.of_class[c] = class_kmod(holzart, grade, nkl, c);
    k.free_max = free_kmod_max(holzart, nkl);
    return k;
}

double ClassKmods::load(int kled, double stored) const
{
    // A k_mod that is no number stays as it is: the load is left out for it.
    if (kled == LOAD_CLASS_FREE) return stored > free_max ? free_max : stored;
    return kled >= 0 && kled < LOAD_CLASS_FREE ? of_class[kled] : LoadRow().kmod;
}

bool plate_tensile_strength(int material, int grade, double a_r, double t_r, double* ftk)
{
    if (material == MAT_FREE) return false;
    // Plywood is loaded in its plane (kind 2), solid and glued-laminated timber along the grain (6).
    const int loading = material == MAT_PLYWOOD ? 2 : 6;
    double f_t = -1.0;
    if (!get_strengths(material, grade, 1, loading, a_r, t_r, nullptr, &f_t, nullptr, nullptr, nullptr, nullptr) || f_t < 0.0)
        return false;
    *ftk = std::round(f_t * kKnPerM2ToNPerMm2 * kPlateFtkHundredths) / kPlateFtkHundredths;
    return true;
}

namespace {

// Every input the derivation reads, from a data object onto a DerivationInput or another data object
// (the members bear the same names).
template <class To>
void copy_inputs(const TAVO52_DATA& d, To& in)
{
    in.holzart = d.holzart, in.holzguete = d.holzguete, in.nkl = d.nkl;
    in.typ_durchbruch = d.typ_durchbruch;
    in.b = d.b, in.h = d.h, in.h_ro = d.h_ro, in.h_ru = d.h_ru, in.a = d.a;
    in.verstaerkt = d.verstaerkt, in.verst_typ = d.verst_typ;
    in.a_r = d.a_r, in.h_1 = d.h_1, in.t_r = d.t_r;
    in.mat_laschen = d.mat_laschen, in.guete_laschen = d.guete_laschen, in.ftk_laschen = d.ftk_laschen;
    in.d_r = d.d_r, in.l_e = d.l_e, in.n_gs = d.n_gs, in.unten_gs = d.unten_gs;
    in.typ_schraube = d.typ_schraube, in.d_schraube = d.d_schraube, in.l_schraube = d.l_schraube;
    in.n_sc = d.n_sc, in.vorgebohrt = d.vorgebohrt, in.unten_sc = d.unten_sc, in.rostfrei = d.rostfrei;
    in.unterleg_art = d.unterleg_art;
    in.sc_d = d.sc_d, in.sc_d1 = d.sc_d1, in.sc_dk = d.sc_dk, in.sc_l = d.sc_l, in.sc_lef = d.sc_lef;
    in.d_unterleg = d.d_unterleg;
}

}  // namespace

DerivationInput derivation_input(const TAVO52_DATA& d)
{
    DerivationInput in;
    copy_inputs(d, in);
    for (const LoadRow& l : d.lasten) {
        in.kled.push_back(l.kled);
        in.kmod.push_back(l.kmod);
    }
    return in;
}

void copy_derivation_inputs(const TAVO52_DATA& from, TAVO52_DATA& to)
{
    copy_inputs(from, to);
    to.lasten = from.lasten;
}

OpeningExtent opening_extent(bool circular, double h, double h_ro, double h_ru, double a)
{
    OpeningExtent o;
    o.h_d = h - h_ro - h_ru;
    // A circular opening is as long as it is deep, held to the tenth the field holds: h - h_ro - h_ru
    // of tenths is a tenth, but not exactly in binary.
    o.a = circular ? held_to(o.h_d, LENGTH_DECIMALS) : a;
    o.circle_a = circular && o.h_d > 0.0;
    return o;
}

DerivedInputs derive_inputs(const DerivationInput& in, int trial_d_index)
{
    DerivedInputs x;
    x.rho_known = get_rho_k(in.holzart, in.holzguete, in.h, &x.rho_k, nullptr) != 0;

    const OpeningExtent extent = opening_extent(in.typ_durchbruch == OPENING_CIRCULAR, in.h, in.h_ro, in.h_ru, in.a);
    x.circle_a = extent.circle_a;
    x.a = x.circle_a ? extent.a : in.a;
    x.ftk_laschen = in.ftk_laschen;
    x.plate_ftk_known = plate_tensile_strength(in.mat_laschen, in.guete_laschen, in.a_r, in.t_r, &x.ftk_laschen);

    const ClassKmods kmods = class_kmods(in.holzart, in.holzguete, in.nkl);
    for (size_t i = 0; i < in.kled.size() && i < in.kmod.size(); ++i) x.kmod.push_back(kmods.load(in.kled[i], in.kmod[i]));

    const bool reinforced = in.verstaerkt == 1;
    if (reinforced && (in.verst_typ == REINFORCEMENT_RODS || in.verst_typ == REINFORCEMENT_SCREWS))
        x.bars = in.verst_typ;
    if (x.bars == REINFORCEMENT_SCREWS) derive_screw(in, trial_d_index >= 0 ? trial_d_index : in.d_schraube, x);

    if (rule_service_class3_unreinforced(in.nkl, reinforced))
        add_rule(x, PositionRule::ServiceClass3Unreinforced,
                 [](char) { return service_class3_unreinforced_text() + u8" (der Durchbruch ist unverstärkt)"; });
    if (rule_solid_timber_unreinforced(in.holzart, reinforced))
        add_rule(x, PositionRule::SolidTimberUnreinforced, [&](char) {
            return solid_timber_unreinforced_text() + " (" + (in.holzart == MAT_SOFTWOOD ? "Nadelholz" : "Laubholz") +
                   u8", unverstärkt)";
        });
    OpeningGeometry g;
    g.h = in.h, g.h_ro = in.h_ro, g.h_ru = in.h_ru, g.a = x.a;
    g.circular = in.typ_durchbruch == OPENING_CIRCULAR;
    g.reinforcement = reinforced ? in.verst_typ : REINFORCEMENT_NONE;
    x.reinforcement = g.reinforcement;
    x.opening = opening_rules(g);
    if (g.reinforcement == REINFORCEMENT_PLATES) {
        x.plate_edge = plate_edge_rule(in.h_1, in.h_ro, in.h_ru);
        x.plate_width = plate_width_rule(g, in.a_r);
        x.plate_depth = plate_depth_rule(g, in.h_1);
    }
    method_rule_breaches(g, in.h_1, in.a_r, in.t_r, x.rules);
    if (x.bars == REINFORCEMENT_NONE) return x;

    const bool rods = x.bars == REINFORCEMENT_RODS;
    x.bar_d = rods ? in.d_r : x.sc_d;
    x.bar_l = rods ? in.l_e : x.sc_l;
    if (!rods && screws_barred_by_service_class(in.nkl, in.rostfrei != 0, x.sc_d)) {
        add_rule(x, PositionRule::CarbonScrewsServiceClass3, [&](char sep) {
            // The rule in the words its limits form, citing the product's own document.
            return carbon_screws_rule_text(sep) + screw_service_class_citation(in.typ_schraube) + ": Kohlenstoffstahl, d = " + arrangement_mm(x.sc_d, sep) + " > " +
                   arrangement_mm(SCREW_CARBON_MAX_D, sep) + " in NKL " + std::to_string(in.nkl);
        });
    }

    ArrangementInput a;
    a.opening = in.typ_durchbruch;
    a.h = in.h, a.h_ro = in.h_ro, a.h_ru = in.h_ru;
    a.bars = x.bars;
    a.from_bottom = (rods ? in.unten_gs : in.unten_sc) != 0;
    a.d = x.bar_d;
    x.arrangement = bar_arrangement(a);

    SpacingInput sp;
    sp.bars = x.bars;
    sp.screw_type = in.typ_schraube;
    sp.predrilled = in.vorgebohrt != 0;
    sp.holzart = in.holzart;
    sp.rho_k = x.rho_k;
    sp.d = x.bar_d;
    sp.b = in.b;
    x.spacings = bar_spacings(sp);

    bar_rules(in, x);
    return x;
}

bool DerivedInputs::breaks(PositionRule rule) const
{
    for (const RuleBreach& b : rules)
        if (b.rule == rule) return true;
    return false;
}

DerivedInputs derive_inputs(const TAVO52_DATA& d, int trial_d_index)
{
    return derive_inputs(derivation_input(d), trial_d_index);
}

void apply_derived_inputs(TAVO52_DATA& d, const DerivedInputs& x)
{
    if (x.rho_known) d.rho_k = x.rho_k;
    if (x.plate_ftk_known) d.ftk_laschen = x.ftk_laschen;
    if (x.circle_a) d.a = x.a;
    if (x.bars != REINFORCEMENT_NONE) {
        d.a_2 = x.spacings.a_2;
        d.a_3c = x.spacings.a_3c;
        d.a_4c = x.spacings.a_4c;
    }
    if (x.bars == REINFORCEMENT_SCREWS) write_screw(d, x, false);
    // Only a k_mod that differs is written: the loads stay shared with whoever holds them too.
    for (int i = 0; i < d.lasten.size() && size_t(i) < x.kmod.size(); ++i)
        if (d.lasten.at(i).kmod != x.kmod[size_t(i)]) d.lasten[i].kmod = x.kmod[size_t(i)];
}

void apply_screw_table(TAVO52_DATA& d)
{
    DerivedInputs x;
    derive_screw(derivation_input(d), d.d_schraube, x);
    // Without a washer nothing uses its diameter: the file's value stays, and a save writes what it read.
    write_screw(d, x, d.mit_unterleg != 0);
}

DerivedInputs derive_position_inputs(TAVO52_DATA& d)
{
    const DerivedInputs x = derive_inputs(d);
    apply_derived_inputs(d, x);
    return x;
}

std::vector<RuleBreach> position_rule_breaches(const TAVO52_DATA& d) { return derive_inputs(d).rules; }

RulesFound rules_found(const DerivedInputs& x)
{
    RulesFound r;
    r.broken = !x.rules.empty();
    r.outside_method = hole_outside_method(x.opening);
    return r;
}

int default_grade(int material)
{
    if (material != MAT_SOFTWOOD) return 0;
    // C24 is the softwood grade a position starts with; its place is the table's.
    const std::vector<std::string> names = beam_grade_names(MAT_SOFTWOOD);
    const auto c24 = std::find_if(names.begin(), names.end(),
                                  [](const std::string& n) { return n.compare(0, 4, "C24 ") == 0 || n == "C24"; });
    return c24 == names.end() ? 0 : int(c24 - names.begin());
}

namespace {

// The classes of the grades' exchange codes (timber_material_of_grade) as the beam's wood kinds.
struct GradeClassKind {
    int grade_class;
    int holzart;
};
const GradeClassKind kGradeClassKinds[] = {
    {0, MAT_SOFTWOOD},   {1, MAT_HARDWOOD},  {2, MAT_GLULAM_DIN},  // DIN 1052 tables
    {3, MAT_SOFTWOOD},                                             // older names without values
    {4, MAT_SOFTWOOD},   {5, MAT_HARDWOOD},                        // Eurocode tables
    {6, MAT_GLULAM_DIN},                                           // glulam of DIN names, Eurocode values
    {7, MAT_GLULAM_EC},                                            // glulam, Eurocode
    {8, -1},             {9, -1},                                  // veneer lumber: no kind of the beam
};

} // namespace

int wood_kind_of_grade_code(int code)
{
    const int grade_class = timber_material_of_grade(code);
    for (const GradeClassKind& k : kGradeClassKinds)
        if (k.grade_class == grade_class) return k.holzart;
    return MAT_SOFTWOOD;
}

std::string rod_too_thick_notice(const DerivedInputs& x)
{
    const BarArrangement& a = x.arrangement;
    if (x.bars != REINFORCEMENT_RODS || anchorage_holds(a.fixed_side, a.need)) return std::string();
    for (const RuleBreach& b : x.rules)
        if (b.rule == PositionRule::BarAnchorage)
            return u8"Der gewählte Gewindestahldurchmesser ist zu groß\noder die Querschnittshöhe ist zu klein:\n" + b.text;
    return std::string();
}
