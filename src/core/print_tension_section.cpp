// The tension section of the print: tension perpendicular to the grain at the opening, unreinforced
// (DIN EN 1995-1-1/NA, NCI NA.6.7) or reinforced with plates, rods or screws (NCI NA.6.8.4).

#include "core/arrangement.h"
#include "core/check_opening.h"
#include "core/method_rules.h"
#include "core/print_rules.h"
#include "core/print_section_parts.h"
#include "core/print_table.h"
#include "core/print_text.h"
#include "core/print_verdict_lines.h"
#include "core/print_words.h"
#include "core/rule_limits.h"
#include "core/tavo52_data.h"
#include "core/unconfirmed_values.h"
#include "core/verdict.h"
#include "fasteners/formula_constants.h"
#include "fasteners/opening_formulas.h"
#include "materials/steel_grades.h"
#include "output/grf_state.h"
#include "output/oli_glyphs.h"
#include "platform/os/c_numeric.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

using namespace print_part;

namespace {

// The line naming the anchorage or embedment rule not met, as the input data's block states it.
void print_detailing_breach(FILE* file, const TAVO52_DATA& d)
{
    const StatedRule r = bar_anchorage_rule(d);
    // A rule waiting for a replaced value to be confirmed says so, and no verdict.
    if (!r.judged) {
        print_clauses(file, print_symbols(stated_rule_text(r)));
        return;
    }
    print_clauses(file, print_symbols(stated_rule_text(r)) + " " + print_cp437(OLI_ARROW_U8) + " " + print_not_ok_text());
}

// DIN EN 1995-1-1/NA, NCI NA.6.7: how the table forms F_tV,d and F_tM,d of an edge from its V_d and
// M_d, with the h_d and h_r the check uses (a round opening enters F_tV,d with its h_d,V).
void print_tension_forces(FILE* file, const TAVO52_DATA& d)
{
    const double h_d = d.h - d.h_ro - d.h_ru;
    const std::string common = u8"h = " + exact_mm(d.h) + u8" mm, h╬\\d╬r = h - h╬\\ro╬r - h╬\\ru╬r = " +
                               exact_mm(h_d) + " mm";
    const bool no_depth = opening_without_depth(d.h, d.h_ro, d.h_ru);
    if (d.typ_durchbruch == OPENING_CIRCULAR) {
        // The factor of h_d,V with the digits the check takes it with.
        const std::string factor = trimmed(d.fak_hd, 6);
        print_text(file, u8"%s, F╬\\tM,d╬r = %s |M╬\\d╬r| / h╬\\r╬r (NA.6.7; Kreis: h╬\\d,V╬r = %s h╬\\d╬r)",
                   print_symbols(durchbruch_FtV_formula("h_d,V")).c_str(), ftm_factor().c_str(), factor.c_str());
        // Without depth h_d,V and h_r, which rest on h_d, are no lengths.
        const std::string values =
            no_depth ? common + u8": h╬\\d,V╬r, h╬\\r╬r und F╬\\t,90,d╬r ohne h╬\\d╬r nicht bestimmt"
                     : common + u8", h╬\\d,V╬r = " + factor + u8" h╬\\d╬r = " + exact_mm(d.fak_hd * h_d) +
                           u8" mm, h╬\\r╬r = min{h╬\\ro╬r; h╬\\ru╬r} + " + crack_inset() + u8" h╬\\d╬r = " +
                           exact_mm(d.h_r) + " mm";
        print_text(file, "%s", print_cp437(values.c_str()).c_str());
    } else {
        print_text(file, u8"%s, F╬\\tM,d╬r = %s |M╬\\d╬r| / h╬\\r╬r (NA.6.7)",
                   print_symbols(durchbruch_FtV_formula("h_d")).c_str(), ftm_factor().c_str());
        const std::string values = common + u8", h╬\\r╬r = min{h╬\\ro╬r; h╬\\ru╬r} = " + exact_mm(d.h_r) + " mm" +
                                   (no_depth ? u8": F╬\\t,90,d╬r ohne h╬\\d╬r nicht bestimmt" : "");
        print_text(file, "%s", print_cp437(values.c_str()).c_str());
    }
    print_text(file, u8"F╬\\t,90,d╬r = F╬\\tV,d╬r + F╬\\tM,d╬r je Rand (DIN EN 1995-1-1/NA, NCI NA.6.7)");
}

const char* const kStress = u8"N/mm╬/2╬r";
constexpr double kPi = 3.14159265358979323846;

// The columns of one edge: F_tV, F_tM, F_t90 and the edge's utilisation.
struct EdgeColumns {
    double *ftv, *ftm, *ft90, *eta;
};

// The two edge groups of the opening table: F_tV, F_tM, F_t90 and the edge's utilisation; F_t,90,d
// reworks as the sum of the two printed forces.
EdgeColumns edge_columns(PrintTable& t, const TAVO52_DATA& d, bool left, bool made_up_eta)
{
    const QVector<OpeningCheckRow>& rows = d.zeilen_durchbruch;
    const int n = rows.size();
    double* ftv = t.numbers(left ? "linker Rand" : "rechter Rand", u8"F╬\\tV,d╬r", "kN", 6, 2);
    double* ftm = t.numbers("=", u8"F╬\\tM,d╬r", "kN", 6, 2);
    double* ft90 = t.numbers("=", u8"F╬\\t,90,d╬r", "kN", 6, 2);
    double* eta = t.utilisations("=", left ? u8"u╬\\l╬r" : u8"u╬\\r╬r", 6);
    for (int i = 0; i < n; ++i) {
        const OpeningCheckRow& r = rows[i];
        ftv[i] = left ? r.ftv_l : r.ftv_r;
        ftm[i] = left ? r.ftm_l : r.ftm_r;
        ft90[i] = left ? r.ft90_l : r.ft90_r;
        // Screws without the embedded length or without capacity: their 2.0 is no utilisation.
        eta[i] = made_up_eta || opening_row_not_verifiable(d, r) ? PRINT_CELL_NOT_VERIFIABLE : left ? r.eta_l : r.eta_r;
    }
    t.reworks(ft90, {ftv, ftm}, [=](int, const PrintTable::Printed& at) { return at(ftv) + at(ftm); });
    return {ftv, ftm, ft90, eta};
}

// One of the two plate tables: the strengths, then the edge's forces, stresses and utilisations. Every
// stress and utilisation reworks from the printed values its formula names.
class PlateTable {
public:
    PlateTable(const TAVO52_DATA& d, bool left, const RulesFound& rules) : t_(left ? 12 : 13, d.zeilen_durchbruch.size())
    {
        const QVector<OpeningCheckRow>& rows = d.zeilen_durchbruch;
        const int n = rows.size();
        t_.row_numbers("Nr", 3);
        ft90d = t_.numbers(" ", u8"f╬\\t,90,d╬r", kStress, 6, 3);
        fk2d = t_.numbers(" ", u8"f╬\\k2,d╬r", kStress, 5, 3);
        ftd = t_.numbers(" ", u8"f╬\\t,d╬r", kStress, 6, 2);
        for (const double* strength : {ft90d, fk2d, ftd}) t_.significant(strength);
        double* ftv = t_.numbers(left ? "linker Rand" : "rechter Rand", u8"F╬\\tV,d╬r", "kN", 6, 2);
        double* ftm = t_.numbers("=", u8"F╬\\tM,d╬r", "kN", 6, 2);
        double* ft90 = t_.numbers("=", u8"F╬\\t,90,d╬r", "kN", 6, 2);
        double* tau = t_.numbers("=", OLI_TAU_U8 u8"╬\\ef,d╬r", kStress, 6, 3);
        double* sigma = t_.numbers("=", OLI_SIGMA_U8 u8"╬\\t,d╬r", kStress, 6, 2);
        double* eta_tau = t_.utilisations("=", u8"u╬\\" OLI_TAU_U8 u8"ef,d╬r", 6);
        double* eta_sigma = t_.utilisations("=", u8"u╬\\" OLI_SIGMA_U8 u8",d╬r", 6);
        double* eta_edge = t_.utilisations("=", left ? u8"u╬\\l╬r" : u8"u╬\\r╬r", 6);
        double* eta = left ? nullptr : t_.utilisations(" ", "u", 6);
        for (int i = 0; i < n; ++i) {
            const OpeningCheckRow& r = rows[i];
            ft90d[i] = r.ft90d;
            fk2d[i] = r.fk2d;
            ftd[i] = r.ftd;
            ftv[i] = left ? r.ftv_l : r.ftv_r;
            ftm[i] = left ? r.ftm_l : r.ftm_r;
            ft90[i] = left ? r.ft90_l : r.ft90_r;
            tau[i] = left ? r.tau_ef_l : r.tau_ef_r;
            sigma[i] = left ? r.sigma_t_l : r.sigma_t_r;
            eta_tau[i] = left ? r.eta_tau_l : r.eta_tau_r;
            eta_sigma[i] = left ? r.eta_sigma_l : r.eta_sigma_r;
            eta_edge[i] = left ? r.eta_l : r.eta_r;
            if (eta) eta[i] = r.eta;
        }
        // NA.6.8.4: the plates on the faces share F_t,90,d (N/mm² from kN and mm).
        const double a_r = as_printed(exact_mm(d.a_r)), h_1 = as_printed(exact_mm(d.h_1)), t_r = as_printed(exact_mm(d.t_r));
        t_.reworks(ft90, {ftv, ftm}, [=](int, const PrintTable::Printed& at) { return at(ftv) + at(ftm); });
        const double* fk2 = fk2d;
        const double* ft = ftd;
        t_.reworks(tau, {ft90}, [=](int, const PrintTable::Printed& at) { return 1000.0 * at(ft90) / (kPlateFaces * a_r * h_1); });
        t_.reworks(sigma, {ft90}, [=](int, const PrintTable::Printed& at) { return 1000.0 * at(ft90) / (kPlateFaces * a_r * t_r); });
        t_.reworks(eta_tau, {tau, fk2}, [=](int, const PrintTable::Printed& at) { return at(tau) / at(fk2); });
        t_.reworks(eta_sigma, {sigma, ft},
                   [=](int, const PrintTable::Printed& at) { return kPlateTensionFactorKk * at(sigma) / at(ft); });
        t_.reworks(eta_edge, {}, [=](int, const PrintTable::Printed& at) { return std::max(at(eta_tau), at(eta_sigma)); });
        if (!not_verifiable_cause(d, RESULT_KIND_OPENING, rules).empty()) t_.not_verifiable();
    }
    PrintTable& table() { return t_; }
    double *ft90d, *fk2d, *ftd;

private:
    PrintTable t_;
};

// The plates' two tables: a strength both print has one form in both.
void plate_tables(FILE* file, const TAVO52_DATA& d, const RulesFound& rules)
{
    PlateTable left(d, true, rules), right(d, false, rules);
    left.table().beside(&right.table());
    right.table().beside(&left.table());
    for (int round = 0; round < 2; ++round)
        for (double* PlateTable::*column : {&PlateTable::ft90d, &PlateTable::fk2d, &PlateTable::ftd}) {
            const int most = std::max(left.table().decimals(left.*column), right.table().decimals(right.*column));
            left.table().at_least(left.*column, most);
            right.table().at_least(right.*column, most);
        }
    left.table().write(file);
    right.table().write(file);
}

// Where a rod or screw of length l beside the opening is embedded (DIN EN 1995-1-1/NA, NCI NA.6.8.4):
// l_ad,o above the upper crack line, l_ad,u below the lower one, each with its formula. The crack lines
// of a round opening lie 0.15 h_d inside its outline, so its lengths are measured from there.
void print_embedded_lengths(FILE* file, const TAVO52_DATA& d, double l, bool from_bottom)
{
    // The rods' length is l_e, the screws' l, as the input data name them.
    const std::string l_sym = d.verst_typ == REINFORCEMENT_RODS ? u8"l╬\\e╬r" : "l";
    const double h_d = d.h - d.h_ro - d.h_ru;
    // A bar longer than the beam counts only inside it: the far side is formed with h.
    const bool beyond = rule_above(l, d.h);
    const std::string reach = beyond ? std::string("h") : l_sym;
    std::string o, u;
    if (d.typ_durchbruch == OPENING_CIRCULAR) {
        const double inset = static_cast<double>(kCrackLineInset);
        const std::string in = crack_inset() + u8" h╬\\d╬r", far = crack_far_side() + u8" h╬\\d╬r";
        const std::string lines = u8"Risslinien " + in + " = " + exact_mm(inset * h_d) +
                                  u8" mm innerhalb des Durchbruchs: die obere h╬\\ro╬r + " + in + " = " +
                                  exact_mm(d.h_ro + inset * h_d) + u8" mm unter der Oberkante, die untere h╬\\ru╬r + " +
                                  in + " = " + exact_mm(d.h_ru + inset * h_d) + u8" mm über der Unterkante";
        print_text(file, "%s", print_cp437(lines.c_str()).c_str());
        o = from_bottom ? reach + u8" - h╬\\ru╬r - " + far : u8"h╬\\ro╬r + " + in;
        u = from_bottom ? u8"h╬\\ru╬r + " + in : reach + u8" - h╬\\ro╬r - " + far;
    } else {
        o = from_bottom ? reach + u8" - h╬\\ru╬r - h╬\\d╬r" : u8"h╬\\ro╬r";
        u = from_bottom ? u8"h╬\\ru╬r" : reach + u8" - h╬\\ro╬r - h╬\\d╬r";
    }
    // A side that does not reach its crack line has no length there: no negative length is printed.
    const auto side = [](const char* symbol, const std::string& formula, double length, bool upper) {
        const std::string line = upper ? "oberen" : "unteren";
        if (length > 0.0)
            return std::string(symbol) + " = " + formula + " = " + exact_mm(length) + (upper ? u8" mm über der " : " mm unter der ") +
                   line + " Risslinie";
        return std::string(symbol) + ": " + formula + u8" ≤ 0, endet vor der " + line + " Risslinie";
    };
    const std::string text = l_sym + " = " + exact_mm(l) + (from_bottom ? " mm von unten" : " mm von oben") +
                             (beyond ? u8" > h, im Balken h = " + exact_mm(d.h) + " mm" : std::string()) + ": " +
                             side(u8"l╬\\ad,o╬r", o, d.l_ad_o, true) + ", " + side(u8"l╬\\ad,u╬r", u, d.l_ad_u, false);
    print_text(file, "%s", print_cp437(text.c_str()).c_str());
}

// The screws: where they are embedded and how the axial capacity of one screw is formed at both crack
// lines. Without the screw's data there are no embedded lengths to print.
void print_screw_terms(FILE* file, const TAVO52_DATA& d, int rax_d_decimals, bool outside_method)
{
    if (screw_data_missing_cause(d).empty()) print_embedded_lengths(file, d, d.sc_l, d.unten_sc != 0);
    print_screw_capacity(file, d, rax_d_decimals, outside_method);
}

// DIN EN 1995-1-1/NA, Table NA.12: the row of f_k1,k that l_ad falls in, with its formula and value, as the
// computation's record writes it. The value whole: a linear row of a length in hundredths of a millimetre ends in
// millionths (0.0015 l_ad), and the table's f_k1,d reworks from every one of them.
constexpr int kFk1kDecimals = 8;
std::string rod_fk1k_row(double l_ad)
{
    const BondRowText row = glued_rod_fk1k_row(l_ad);
    const std::string value =
        (row.constant ? std::string() : " = " + trimmed(glued_rod_fk1k(l_ad), kFk1kDecimals)) + u8" N/mm╬/2╬r";
    return print_symbols(row.formula) + print_cp437(value.c_str()) + " (" + print_symbols(row.range);
}

// Whether the rods reach beyond both crack lines: only then have they an l_ad, its f_k1,k and what is formed
// from it.
bool rods_reach_both_lines(const TAVO52_DATA& d) { return d.l_ad_o > 0.0 && d.l_ad_u > 0.0; }

// The rods' anchorage: both sides of each crack line, the shorter side of the line that governs,
// and f_k1,k of that length.
void print_rod_anchorage(FILE* file, const TAVO52_DATA& d)
{
    print_embedded_lengths(file, d, d.l_e, d.unten_gs != 0);
    // A rod that ends before a crack line has no anchorage there: the rule's line below says so.
    if (!rods_reach_both_lines(d)) return;
    // Beyond the upper line the rod is l_ad,o long and l - l_ad,o on the other side; at the lower line
    // l_ad,u and l - l_ad,u. The shortest of the four is l_ad,o or l_ad,u.
    const bool lower = d.l_ad_u < d.l_ad_o;
    // A rod longer than the beam lies in it with h.
    const bool beyond = rule_above(d.l_e, d.h);
    const std::string in = beyond ? std::string("h") : std::string(u8"l╬\\e╬r");
    const double in_beam = beyond ? d.h : d.l_e;
    const std::string sides = u8"obere Risslinie: l╬\\ad,o╬r = " + exact_mm(d.l_ad_o) + u8" mm oberhalb, " + in + u8" - l╬\\ad,o╬r = " +
                              exact_mm(in_beam - d.l_ad_o) + u8" mm unterhalb; untere Risslinie: " + in + u8" - l╬\\ad,u╬r = " +
                              exact_mm(in_beam - d.l_ad_u) + u8" mm oberhalb, l╬\\ad,u╬r = " + exact_mm(d.l_ad_u) +
                              " mm unterhalb";
    print_text(file, "%s", print_cp437(sides.c_str()).c_str());
    // Both sides alike: the upper line is named, as the anchorage takes l_ad,o then.
    const std::string tie = d.l_ad_o == d.l_ad_u ? u8" (l╬\\ad,o╬r = l╬\\ad,u╬r, bei Gleichheit gilt die obere)" : "";
    const std::string text = std::string(u8"maßgebend ") + (lower ? "untere" : "obere") + u8" Risslinie " +
                             (lower ? "unterhalb" : "oberhalb") + u8": l╬\\ad╬r = min{l╬\\ad,o╬r; l╬\\ad,u╬r} = " +
                             exact_mm(d.l_ad) + " mm" + tie;
    print_text(file, "%s", print_cp437(text.c_str()).c_str());
    const std::string rest = u8", DIN EN 1995-1-1/NA, Tabelle NA.12), f╬\\t,90,k╬r = " +
                             enough_digits(d.ft90k, 3, [](double) { return true; }) + u8" N/mm╬/2╬r, n = " +
                             std::to_string(d.n_gs) + " je Seite";
    print_text(file, "%s%s", rod_fk1k_row(d.l_ad).c_str(), print_cp437(rest.c_str()).c_str());
}

// The rods: the anchorage, the steel's tensile value and how the table's capacities of one rod are formed.
void print_rod_terms(FILE* file, const TAVO52_DATA& d, const ReinforcementTerms& terms, int nrd_decimals)
{
    print_rod_anchorage(file, d);
    // A_s with the digits that give the product again (a bar's π d² / 4 is no table value).
    // f A with the digits that give every row's N_R,d = k_2 f A / γ_M2 again (γ_M2 of the load's class).
    const double product = 0.001 * d.ft_gs;
    const std::string product_text = enough_digits(product, 2, [&](double p) {
        for (int i = 0; i < d.zeilen_durchbruch.size() && i < d.lasten.size(); ++i) {
            const double gamma = as_printed(print_held(terms.gamma_m2[kled_is_accidental(d.lasten[i].kled)], 2));
            // N_R,d as the table prints it, with the digits its utilisations gave it.
            const double unit = std::pow(10.0, -nrd_decimals);
            const double shown = std::round(d.zeilen_durchbruch[i].rt_d_rod / unit) * unit;
            if (std::fabs(terms.rod_k2 * p / gamma - shown) > 0.9 * unit) return false;
        }
        return true;
    });
    const int product_decimals = int(product_text.size() - product_text.find('.') - 1);
    const std::string as = enough_digits(d.as_gs, 1, [&](double a) { return prints_alike(0.001 * d.fuk_gs * a, product, product_decimals); });
    // f A of the steel is its tensile value before k_2, no N_R,k. Where f and A_s come from: a bolt's property
    // class (EN 1993-1-8, Table 3.1; class 3.6 only in the older ISO 898-1) and the thread's stress area
    // (ISO 898-1); a reinforcing bar's f_yk (DIN 488-1) on its full section, as a rod beyond the thread table.
    const bool full_section = d.as_gs == 0.7853981633975 * d.d_r * d.d_r;
    const std::string area = full_section ? u8"A╬\\s╬r = π d╬\\r╬r²/4" : u8"A╬\\s╬r: Spannungsquerschnitt, ISO 898-1";
    std::string strength;
    if (terms.rod_k2 == 1.0) strength = u8"f╬\\yk╬r: B500, DIN 488-1";
    else if (std::strstr(steel_grade_name(d.fest_gs), "3.6"))
        strength = u8"f╬\\ub╬r: Festigkeitsklasse 3.6, ISO 898-1:1999, nicht in DIN EN 1993-1-8, Tab. 3.1";
    else strength = std::string(u8"f╬\\ub╬r: ") + steel_grade_name(d.fest_gs) + u8", DIN EN 1993-1-8, Tab. 3.1";
    const std::string sources = strength + "; " + area;
    if (terms.rod_k2 != 1.0)
        print_text(file, u8"Stahl: f╬\\ub╬r ∙ A╬\\s╬r = %s N/mm╬/2╬r ∙ %s mm╬/2╬r = %s kN (Zugwert vor k╬\\2╬r; %s)",
                   print_held(d.fuk_gs, 0).c_str(), as.c_str(), product_text.c_str(), print_cp437(sources.c_str()).c_str());
    else
        print_text(file, u8"Stahl: f╬\\yk╬r ∙ A╬\\s╬r = %s N/mm╬/2╬r ∙ %s mm╬/2╬r = %s kN (%s)", print_held(d.fuk_gs, 0).c_str(),
                   as.c_str(), product_text.c_str(), print_cp437(sources.c_str()).c_str());
    print_text(file, "%s", rod_capacity_line(terms).c_str());
    print_text(file, u8"u = F╬\\t,90,d╬r / (n min{F╬\\t90R,d╬r; N╬\\R,d╬r})");
}

// l_t,90 as exact as its inputs give it (0.353 h_d of a tenth of a millimetre ends in ten-thousandths).
std::string lt90_text(const TAVO52_DATA& d) { return trimmed(d.l_t90, 4); }

// zul F_t,90,d in kN from l_t,90 and b (mm), k_t,90 and f_t,90,d (N/mm²), by the computation's own factor.
double resistance_kN(double l_t90, double b, double k_t90, double f_t90d)
{
    return 0.001 * static_cast<double>(kOpeningResistanceFactor) * l_t90 * b * k_t90 * f_t90d;
}

// k_t,90 with the digits that give every row's zul F_t,90,d again at the table's decimals of it (three,
// more where a utilisation near 1 deepened it); the table's f_t,90,d then takes the digits that its own
// rework needs.
std::string kt90_text(const TAVO52_DATA& d, int zul_decimals)
{
    const double l_printed = as_printed(lt90_text(d));
    if (d.k_t90 == 1.0) return "1";
    return legend_digits(d.k_t90, 3, [&](double k) {
        for (const OpeningCheckRow& r : d.zeilen_durchbruch)
            if (!prints_alike(resistance_kN(l_printed, d.b, k, r.ft90d), r.rt90d, zul_decimals)) return false;
        return true;
    });
}

// The unreinforced opening: the tension zone and how the table's resistance is formed.
void print_unreinforced_terms(FILE* file, const TAVO52_DATA& d, int zul_decimals)
{
    // l_t,90 as exact as its inputs give it (0.353 h_d ends in thousandths); k_t,90 with the digits
    // that give every row's zul F_t,90,d again from the row's f_t,90,d.
    const std::string lt90 = lt90_text(d);
    const std::string kt90 = kt90_text(d, zul_decimals);
    // The formulas as the computation's records write them.
    print_text(file, u8"l╬\\t,90╬r = %s = %s mm, k╬\\t,90╬r = %s = %s (DIN EN 1995-1-1/NA, NCI NA.6.7)",
               formula_symbols(durchbruch_lt90_formula(d.typ_durchbruch)).c_str(), lt90.c_str(),
               formula_symbols(durchbruch_kt90_formula()).c_str(), kt90.c_str());
    print_text(file, u8"f╬\\t,90,k╬r = %s N/mm╬/2╬r, zul F╬\\t,90,d╬r = %s mit b = %s mm, u = F╬\\t,90,d╬r / zul F╬\\t,90,d╬r",
               print_held(d.ft90k, 3).c_str(), formula_symbols(durchbruch_Ft90_resist_formula()).c_str(), exact_mm(d.b).c_str());
}

// The table of the opening check, one row per load, with its legend; the breach a screw rule left
// shows no made-up utilisation. It is made before the lines above it, which print what its resistances
// rework from with the digits the table gives them.
class OpeningTable {
public:
    // `zul_decimals`: those of zul F_t,90,d that k_t,90 is printed for.
    OpeningTable(const TAVO52_DATA& d, const ReinforcementTerms& terms, bool rods, bool screws, const DetailingBreach& breach,
                 const RulesFound& rules, int zul_decimals);
    // The decimals of the screws' R_ax,d, the rods' N_R,d or the unreinforced zul F_t,90,d.
    int resistance_decimals() { return t_.deepest_decimals(resistance_); }
    void write(FILE* file) { t_.write(file); }

private:
    PrintTable t_;
    const double* resistance_ = nullptr;
};

OpeningTable::OpeningTable(const TAVO52_DATA& d, const ReinforcementTerms& terms, bool rods, bool screws,
                           const DetailingBreach& breach, const RulesFound& rules, int zul_decimals)
    : t_(rods || screws ? 14 : 12, d.zeilen_durchbruch.size())
{
    PrintTable& t = t_;
    const QVector<OpeningCheckRow>& rows = d.zeilen_durchbruch;
    const int n = rows.size();
    t.row_numbers("Nr", 3);
    double* ft90d = t.numbers(" ", u8"f╬\\t,90,d╬r", kStress, 6, 3);
    double *c1 = nullptr, *c2 = nullptr, *c3 = nullptr;
    char* steel = nullptr;
    const bool rods_anchored = rods_reach_both_lines(d);
    if (rods) {
        if (!rods_anchored) t.undetermined_cause(u8"ohne Verankerungslänge l_ad (Stab endet vor einer Risslinie)");
        c1 = t.numbers(" ", u8"f╬\\k1,d╬r", kStress, 5, 3);
        c2 = t.numbers(" ", u8"F╬\\t90R,d╬r", "kN", 5, 3);
        c3 = t.numbers(" ", u8"N╬\\R,d╬r", "kN", 5, 3);
    } else if (screws) {
        c1 = t.numbers(" ", u8"R╬\\ax,d╬r", "kN", 6, 3);
        c2 = t.numbers(" ", u8"└╬\\M2╬r", "-", 5, 2);
        steel = t.texts(" ", u8"aus", 6, 8);
        t.legend("n.n.", "nicht nachweisbar");
        if (!screw_design_made(d)) t.undetermined_cause(screw_undetermined_cause(d, rules.outside_method));
    } else {
        c1 = t.numbers(" ", u8"zul F╬\\t,90,d╬r", "kN", 5, 3);
    }
    // The strengths and resistances the utilisation is worked against (γ_M2 is a factor, not one of them).
    for (const double* strength : {ft90d, c1, rods ? c2 : nullptr, rods ? c3 : nullptr})
        if (strength) t.significant(strength);
    for (int i = 0; i < n; ++i) {
        const OpeningCheckRow& r = rows[i];
        ft90d[i] = r.ft90d;
        if (rods) {
            // A rod that ends before a crack line has no l_ad and no f_k1,k line above: no value formed from them.
            c1[i] = rods_anchored ? r.fk1d : std::nan("");
            c2[i] = rods_anchored ? r.rax_d_rod : std::nan("");
            c3[i] = r.rt_d_rod;
        } else if (screws) {
            // γ_M2 of the load's design situation; "Stahl" where F_t,k / γ_M2 gives R_ax,d.
            // Without a design of the screws their R_ax,d was not determined.
            c1[i] = screw_design_made(d) ? r.rax_d_screw : std::nan("");
            // γ_M2 only where the steel's F_t,k enters R_ax,d, as the formula above says; else not determined.
            const bool steel_used = screw_design_made(d) && d.sc_ftk > 0.0;
            c2[i] = !steel_used ? std::nan("")
                    : i < d.lasten.size() ? terms.gamma_m2[kled_is_accidental(d.lasten[i].kled)]
                                          : r.gamma_m2;
            // A row without capacity takes its R_ax,d from nothing: it is not verifiable.
            const char* from = opening_row_not_verifiable(d, r) ? "n.n." : r.gamma_m2 > 0.0 ? "Stahl" : "Holz";
            print_cell_text(steel + 8 * i, 8, from);
        } else {
            c1[i] = r.rt90d;
        }
    }
    const bool made_up = breach.rule == DetailingRule::ScrewEmbedment;
    const EdgeColumns left = edge_columns(t, d, true, made_up);
    const EdgeColumns right = edge_columns(t, d, false, made_up);
    double* eta = t.utilisations(" ", "u", 6);
    for (int i = 0; i < n; ++i)
        eta[i] = made_up || opening_row_not_verifiable(d, rows[i]) ? PRINT_CELL_NOT_VERIFIABLE : rows[i].eta;
    // Each printed utilisation and resistance reworks from the printed values its formula names.
    const double n_per_side = rods ? d.n_gs : d.n_sc;
    for (const EdgeColumns& e : {left, right}) {
        if (rods)
            t.reworks(e.eta, {e.ft90, c2, c3}, [=](int, const PrintTable::Printed& at) {
                return at(e.ft90) / (n_per_side * std::min(at(c2), at(c3)));
            });
        else if (screws)
            t.reworks(e.eta, {e.ft90, c1}, [=](int, const PrintTable::Printed& at) { return at(e.ft90) / (n_per_side * at(c1)); });
        else
            t.reworks(e.eta, {e.ft90, c1}, [=](int, const PrintTable::Printed& at) { return at(e.ft90) / at(c1); });
    }
    t.reworks(eta, {}, [=](int, const PrintTable::Printed& at) { return std::max(at(left.eta), at(right.eta)); });
    if (rods) {
        // F_t90R,d = π d_r l_ad f_k1,d with the printed d_r and l_ad.
        const double d_r = as_printed(exact_mm(d.d_r)), l_ad = as_printed(exact_mm(d.l_ad));
        t.reworks(c2, {c1}, [=](int, const PrintTable::Printed& at) { return kPi * d_r * l_ad * at(c1) / 1000.0; });
    } else if (!screws) {
        const double l_t90 = as_printed(lt90_text(d)), b = as_printed(exact_mm(d.b)), k_t90 = as_printed(kt90_text(d, zul_decimals));
        t.reworks(c1, {ft90d}, [=](int, const PrintTable::Printed& at) { return resistance_kN(l_t90, b, k_t90, at(ft90d)); });
    }
    // A section the closing line calls not verifiable shows no utilisation.
    if (breach || !not_verifiable_cause(d, RESULT_KIND_OPENING, rules).empty()) t.not_verifiable();
    resistance_ = rods ? c3 : c1;
}

}  // namespace

std::string print_part::rod_capacity_line(const ReinforcementTerms& terms)
{
    const std::string gamma = with_accidental(terms.gamma_m2[0], terms.gamma_m2[1]);
    if (terms.rod_k2 != 1.0)
        return print_cp437(u8"F╬\\t90R,d╬r = π d╬\\r╬r l╬\\ad╬r f╬\\k1,d╬r, N╬\\R,d╬r = k╬\\2╬r f╬\\ub╬r A╬\\s╬r / └╬\\M2╬r mit k╬\\2╬r = ") +
               print_held(terms.rod_k2, 1) + print_cp437(u8" (DIN EN 1993-1-8, Tab. 3.4), └╬\\M2╬r = ") + gamma;
    return print_cp437(u8"F╬\\t90R,d╬r = π d╬\\r╬r l╬\\ad╬r f╬\\k1,d╬r, N╬\\R,d╬r = f╬\\yk╬r A╬\\s╬r / └╬\\M2╬r mit └╬\\M2╬r = ") + gamma;
}

int TAVO52_DATA::print_tension_perp_section(FILE* file, const RulesFound& rules)
{
    const CNumericScope c_numbers;
    grf_set_colour_mode(1);
    print_heading(file, 2, "%s", check_name(RESULT_KIND_OPENING));
    if (verstaerkt && verst_typ == REINFORCEMENT_PLATES) {
        print_plate_reinforcement_table(file, rules);
        return 0;
    }
    const bool rods = verstaerkt && verst_typ == REINFORCEMENT_RODS;
    const bool screws = verstaerkt && verst_typ == REINFORCEMENT_SCREWS;
    const ReinforcementTerms reinf_terms = reinforcement_terms(*this);
    // A hole outside the method has no detailing of the method either: its closing line says so.
    const DetailingBreach breach = rules.outside_method ? DetailingBreach() : detailing_breach(*this);
    // A deepened zul F_t,90,d takes k_t,90 with more digits, and these may deepen it again.
    int zul_decimals = 3;
    std::unique_ptr<OpeningTable> table;
    for (int pass = 0; pass < PrintTable::kMostDecimals; ++pass) {
        table = std::make_unique<OpeningTable>(*this, reinf_terms, rods, screws, breach, rules, zul_decimals);
        if (rods || screws || table->resistance_decimals() <= zul_decimals) break;
        zul_decimals = table->resistance_decimals();
    }
    // The heights first: every line after them works with h, h_d and h_r.
    print_tension_forces(file, *this);
    // Without depth there are no crack lines, forces or capacities to print: the rule it breaks closes the section.
    if (opening_without_depth(h, h_ro, h_ru)) {
        closing_line(file, eta_durchbruch, not_verifiable_cause(*this, RESULT_KIND_OPENING, rules));
        return 0;
    }
    if (screws) print_screw_terms(file, *this, table->resistance_decimals(), rules.outside_method);
    else if (rods) print_rod_terms(file, *this, reinf_terms, table->resistance_decimals());
    else print_unreinforced_terms(file, *this, zul_decimals);
    table->write(file);

    if (breach) print_detailing_breach(file, *this);
    // Replaced values not confirmed withhold the check's verdict before a detailing rule's breach, as the
    // summary's: the rule may wait for one of them.
    if (breach && replaced_values_unconfirmed(*this).empty()) print_closing_line_breach(file);
    else closing_line(file, eta_durchbruch, not_verifiable_cause(*this, RESULT_KIND_OPENING, rules));
    return 0;
}

int TAVO52_DATA::print_plate_reinforcement_table(FILE* file, const RulesFound& rules)
{
    const CNumericScope c_numbers;
    print_text(file, u8"f╬\\k2,k╬r = %s N/mm╬/2╬r (Tabelle NA.12), u╬\\" OLI_SIGMA_U8 u8",d╬r = k╬\\k╬r "
               OLI_SIGMA_U8 u8"╬\\t,d╬r / f╬\\t,d╬r mit k╬\\k╬r = %s (DIN EN 1995-1-1/NA, NCI NA.6.8.4)", print_held(fk2k, 2).c_str(),
               print_held(kPlateTensionFactorKk, 0).c_str());
    // The plates on the beam's faces share F_t,90,d, as the check divides it.
    const std::string faces = trimmed(kPlateFaces, 6);
    print_text(file,
               OLI_TAU_U8 u8"╬\\ef,d╬r = F╬\\t,90,d╬r / (%s a╬\\r╬r h╬\\1╬r), " OLI_SIGMA_U8
               u8"╬\\t,d╬r = F╬\\t,90,d╬r / (%s a╬\\r╬r t╬\\r╬r), u╬\\" OLI_TAU_U8 u8"ef,d╬r = " OLI_TAU_U8
               u8"╬\\ef,d╬r / f╬\\k2,d╬r", faces.c_str(), faces.c_str());
    print_tension_forces(file, *this);
    if (!opening_without_depth(h, h_ro, h_ru)) plate_tables(file, *this, rules);
    closing_line(file, eta_durchbruch, not_verifiable_cause(*this, RESULT_KIND_OPENING, rules));
    return 0;
}
