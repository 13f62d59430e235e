// The shear section of the print: k_cr, A_ef and κ_max, the table of every load and its closing
// line (DIN EN 1995-1-1, 6.1.7, with NCI NA.6.7 for the opening).

#include "core/check_opening.h"
#include "core/print_calculation.h"
#include "core/print_rules.h"
#include "core/unconfirmed_values.h"
#include "core/print_table.h"
#include "core/print_text.h"
#include "core/print_words.h"
#include "core/tavo52_data.h"
#include "core/value_forms.h"
#include "core/verdict.h"

#include "fasteners/axial_capacity.h"
#include "fasteners/connection_messages.h"
#include "fasteners/fastener_types.h"
#include "fasteners/formula_constants.h"
#include "fasteners/opening_formulas.h"
#include "helpers/text_tools.h"
#include "materials/annex_link.h"
#include "materials/material_codes.h"
#include "materials/screw_catalogues.h"
#include "materials/steel_grades.h"
#include "materials/timber_strengths.h"
#include "fasteners/axial_parameters.h"
#include "national_annex/nad_ec5_block.h"
#include "output/oli_glyphs.h"
#include "output/grf_state.h"
#include "output/oli_paragraph.h"
#include "platform/os/c_numeric.h"

#include <algorithm>
#include <tuple>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/print_section_parts.h"

using namespace print_part;

namespace {

// k_cr with the rule of the set that gives it: under the German crack factors 2.0 / f_v,k of solid
// softwood and 2.5 / f_v,k of glued-laminated timber (DIN EN 1995-1-1/NA, NCI to 6.1.7(2)), else the
// set's value. k_cr is printed with the digits that give A_ef again as printed (`a_ef_decimals`).
std::string kcr_rule(const TAVO52_DATA& d, int a_ef_decimals)
{
    const std::string k =
        enough_digits(d.k_cr, 3, [&](double kcr) { return prints_alike(d.b * d.h_ef * kcr, d.a_ef, a_ef_decimals); });
    if (!ec5_current()) return u8"k╬\\cr╬r = " + k + " (ohne Parametersatz)";
    const double numerator = ec5_kcr_mode() == 2 ? german_kcr_numerator(d.holzart) : 0.0;
    if (numerator > 0.0 && d.k_cr > 0.0) {
        // f_v,k as the input data print it (two decimals), more where the grade's value has them.
        const double fvk = numerator / d.k_cr;
        std::string f = trimmed(fvk, 3);
        if (f.size() < trimmed(fvk, 0).size() + 3) f = enough_digits(fvk, 2, [](double) { return true; });
        char num[16];
        std::snprintf(num, sizeof num, "%.1f", numerator);
        return u8"k╬\\cr╬r = " + std::string(num) + u8" / f╬\\v,k╬r = " + num + " / " + f + " = " + k +
               " (DIN EN 1995-1-1/NA, NCI zu 6.1.7(2))";
    }
    return u8"k╬\\cr╬r = " + k + (ec5_kcr_mode() == 2 ? " (Parametersatz, DIN EN 1995-1-1/NA, NCI zu 6.1.7(2))"
                                                         : " (Parametersatz, DIN EN 1995-1-1, 6.1.7(2))");
}

// A_ef as printed: whole mm² where every row's τ_m,d reworks from it (with κ_max as the check takes it and
// the printed |V_d|), else with the decimals it takes.
std::string a_ef_text(const TAVO52_DATA& d, int tau_decimals, int v_decimals)
{
    const bool circular = d.typ_durchbruch == OPENING_CIRCULAR;
    const double factor = kPeakShearFactor * 1000.0 * (circular && d.schub_kappa_kreis != 1 ? 1.0 : d.kappa_max);   // kN -> N
    const auto printed = [tau_decimals](double tau) {
        char buf[40];
        std::snprintf(buf, sizeof buf, "%.*f", tau_decimals, tau);
        return std::string(buf);
    };
    return enough_digits(d.a_ef, 0, [&](double a_ef) {
        for (const ShearCheckRow& r : d.zeilen_schub) {
            if (!reworks_to(factor * at_decimals(r.v_l, v_decimals) / a_ef, printed(r.tau_l))) return false;
            if (!circular && !reworks_to(factor * at_decimals(r.v_r, v_decimals) / a_ef, printed(r.tau_r)))
                return false;
        }
        return true;
    });
}

// κ_max with the digits that give every row's τ_m,d again at the table's decimals, from the printed |V_d|
// and A_ef.
std::string kappa_text(const TAVO52_DATA& d, int tau_decimals, int v_decimals, const std::string& a_ef_printed)
{
    const bool circular = d.typ_durchbruch == OPENING_CIRCULAR;
    // A round opening's stress without κ_max takes nothing from it.
    if (circular && d.schub_kappa_kreis != 1) return enough_digits(d.kappa_max, 3, [](double) { return true; });
    const double kPeak = kPeakShearFactor * 1000.0;   // kN -> N
    const double a_ef = as_printed(a_ef_printed);
    const auto at = [](double v, int decimals) {
        char buf[40];
        std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
        return std::string(buf);
    };
    return enough_digits(d.kappa_max, 3, [&](double k) {
        for (const ShearCheckRow& r : d.zeilen_schub) {
            if (!reworks_to(kPeak * k * as_printed(at(r.v_l, v_decimals)) / a_ef, at(r.tau_l, tau_decimals))) return false;
            if (!circular && !reworks_to(kPeak * k * as_printed(at(r.v_r, v_decimals)) / a_ef, at(r.tau_r, tau_decimals)))
                return false;
        }
        return true;
    });
}

// The shear table: |V_d| with the decimals the loads carry, τ_m,d and f_v,d with the digits that give
// every utilisation again.
class ShearTable {
public:
    ShearTable(const TAVO52_DATA& d, bool not_verifiable)
        : circular_(d.typ_durchbruch == OPENING_CIRCULAR),
          t_(circular_ ? 5 + (any_shear_changes_sign(d) ? 1 : 0) : 9, d.zeilen_schub.size())
    {
        const QVector<ShearCheckRow>& rows = d.zeilen_schub;
        const int n = rows.size();
        // |V_d| as the forces table prints V_d; a round opening's mean of two edges may take one decimal more.
        const int kForceDecimals = print_force_decimals(d);
        t_.row_numbers("Nr", 3);
        // Which force each row of a round opening holds, where a load's may be an edge's own.
        if (circular_ && any_shear_changes_sign(d)) {
            char* forces = t_.texts(" ", u8"Kräfte", 7, 8);
            t_.legend("n.n.", "nicht nachweisbar");
            for (int i = 0; i < n; ++i) print_cell_text(forces + 8 * i, 8, row_forces(d, i, rows[i].forces_at, not_verifiable));
        }
        fvd_ = t_.numbers(" ", u8"f╬\\v,d╬r", kStress, 6, 2);
        if (circular_) {
            vl_ = t_.numbers(" ", u8"|V╬\\d╬r|", "kN", kForceDecimals + 5, kForceDecimals);
            tl_ = t_.numbers(" ", OLI_TAU_U8 u8"╬\\m,d╬r", kStress, 7, 3);
            double* eta = t_.utilisations(" ", "u", 7);
            for (int i = 0; i < n; ++i) {
                fvd_[i] = rows[i].fvd;
                vl_[i] = rows[i].v_l;
                tl_[i] = rows[i].tau_l;
                eta[i] = rows[i].eta;
                // The mean of two forces of d decimals is whole in units of 5·10^-(d+1).
                t_.at_least(vl_, decimals_needed(rows[i].v_l, kForceDecimals, kForceDecimals + 1));
            }
            edge(eta, tl_);
        } else {
            vl_ = t_.numbers("linker Rand", u8"|V╬\\d╬r|", "kN", kForceDecimals + 5, kForceDecimals);
            tl_ = t_.numbers("=", OLI_TAU_U8 u8"╬\\m,d╬r", kStress, 7, 3);
            double* el = t_.utilisations("=", "u", 7);
            vr_ = t_.numbers("rechter Rand", u8"|V╬\\d╬r|", "kN", kForceDecimals + 5, kForceDecimals);
            tr_ = t_.numbers("=", OLI_TAU_U8 u8"╬\\m,d╬r", kStress, 7, 3);
            double* er = t_.utilisations("=", "u", 7);
            double* eta = t_.utilisations(" ", "u", 7);
            for (int i = 0; i < n; ++i) {
                const ShearCheckRow& r = rows[i];
                fvd_[i] = r.fvd;
                vl_[i] = r.v_l;
                tl_[i] = r.tau_l;
                el[i] = r.eta_l;
                vr_[i] = r.v_r;
                tr_[i] = r.tau_r;
                er[i] = r.eta_r;
                eta[i] = r.eta;
            }
            edge(el, tl_);
            edge(er, tr_);
            t_.reworks(eta, {}, [=](int, const PrintTable::Printed& at) { return std::max(at(el), at(er)); });
        }
        if (not_verifiable) t_.not_verifiable();
    }
    int tau_decimals() { return std::max(t_.decimals(tl_), vr_ ? t_.decimals(tr_) : 0); }
    int fvd_decimals() { return t_.decimals(fvd_); }
    void fvd_at_least(int decimals) { t_.at_least(fvd_, decimals); }
    int v_decimals() { return t_.decimals(vl_); }
    void write(FILE* file) { t_.write(file); }

private:
    // u = τ_m,d / f_v,d from the printed two.
    void edge(double* eta, double* tau)
    {
        const double* fvd = fvd_;
        t_.reworks(eta, {tau, fvd}, [=](int, const PrintTable::Printed& at) { return at(tau) / at(fvd); });
    }
    bool circular_;
    PrintTable t_;
    double *fvd_ = nullptr, *vl_ = nullptr, *tl_ = nullptr, *vr_ = nullptr, *tr_ = nullptr;
};

}  // namespace

namespace {

// The decimals of f_v,d, from `least`, with which every utilisation the lines of a round opening's loads
// whose V_d changes sign print (the mean's and each edge's, governing or not) reworks from the values
// printed: V_d of the line, κ_max where it enters, A_ef and the table's f_v,d.
int governing_shear_strength_decimals(const TAVO52_DATA& d, const std::string& kappa, const std::string& a_ef_printed,
                                      int least)
{
    const double peak = (d.schub_kappa_kreis == 1 ? as_printed(kappa) : 1.0) * kPeakShearFactor * 1000.0;   // kN -> N
    const double a_ef = as_printed(a_ef_printed);
    const int force_decimals = print_force_decimals(d);
    const int n = std::min(d.zeilen_schub.size(), d.lasten.size());
    for (int decimals = least; decimals < PrintTable::kMostDecimals; ++decimals) {
        bool all = true;
        for (int i = 0; i < n && all; ++i) {
            const LoadRow& l = d.lasten[i];
            const ShearCheckRow& r = d.zeilen_schub[i];
            if (!shear_changes_sign(l)) continue;
            const double v_l = at_decimals(l.v_l, force_decimals), v_r = at_decimals(l.v_r, force_decimals);
            const double v[3] = {std::fabs(v_l + v_r) / 2.0, std::fabs(v_l), std::fabs(v_r)};
            for (int at = FORCES_MEAN; at <= FORCES_RIGHT && all; ++at)
                all = !std::isfinite(r.eta_at[at]) ||
                      reworks_to(peak * v[at] / a_ef / at_decimals(r.fvd, decimals), verdict_printed(r.eta_at[at]));
        }
        if (all) return decimals;
    }
    return PrintTable::kMostDecimals;
}

}  // namespace

int TAVO52_DATA::print_shear_section(FILE* file, const RulesFound& rules)
{
    const CNumericScope c_numbers;
    grf_set_colour_mode(1);
    const bool circular = typ_durchbruch == OPENING_CIRCULAR;
    print_heading(file, 2, "%s%s", check_name(RESULT_KIND_SHEAR), circular ? " in Kreismitte" : "");
    const std::string cause = not_verifiable_cause(*this, RESULT_KIND_SHEAR, rules);
    // The table's digits first: κ_max is printed with the digits its stresses take.
    ShearTable table(*this, !cause.empty());
    print_text(file,
               u8"Balkenbreite b = %s mm, Höhe des reduzierten Querschnitts h╬\\ef╬r = h╬\\ro╬r + h╬\\ru╬r = %s mm",
               exact_mm(b).c_str(), exact_mm(h_ef).c_str());
    const std::string a_ef_printed = a_ef_text(*this, table.tau_decimals(), table.v_decimals());
    print_text(file, u8"%s " OLI_ARROW_U8 u8" A╬\\ef╬r = b h╬\\ef╬r k╬\\cr╬r = %s mm╬/2╬r",
               print_cp437(kcr_rule(*this, decimals_of(a_ef_printed)).c_str()).c_str(), a_ef_printed.c_str());
    const std::string kappa = kappa_text(*this, table.tau_decimals(), table.v_decimals(), a_ef_printed);
    print_text(file, u8"%s = %s mit a = %s mm, h = %s mm, h╬\\d╬r = %s mm (DIN EN 1995-1-1/NA, NCI NA.6.7)",
               formula_symbols(durchbruch_kappa_max_formula()).c_str(), kappa.c_str(), exact_mm(a).c_str(),
               exact_mm(h).c_str(), exact_mm(h - h_ro - h_ru).c_str());
    if (circular && schub_kappa_kreis == 0)
        print_text(file, u8"Die Erhöhung der Schubspannungen durch ╒╬\\max╬r = %s wird nicht berücksichtigt!",
                   kappa.c_str());
    // The table's stress as the check forms it, from the magnitude of the shear force; a round opening is
    // checked at its centre.
    const std::string peak = trimmed(kPeakShearFactor, 2);
    if (!circular)
        print_text(file, OLI_TAU_U8 u8"╬\\m,d╬r = ╒╬\\max╬r %s |V╬\\d╬r| / A╬\\ef╬r", peak.c_str());
    else if (schub_kappa_kreis == 1)
        print_text(file, OLI_TAU_U8 u8"╬\\m,d╬r = ╒╬\\max╬r %s |V╬\\d╬r| / A╬\\ef╬r; %s", peak.c_str(),
                   print_symbols(forces_legend(*this, "V_d")).c_str());
    else
        print_text(file, OLI_TAU_U8 u8"╬\\m,d╬r = %s |V╬\\d╬r| / A╬\\ef╬r; %s", peak.c_str(),
                   print_symbols(forces_legend(*this, "V_d")).c_str());
    print_text(file, u8"u = " OLI_TAU_U8 u8"╬\\m,d╬r / f╬\\v,d╬r");
    // An edge's utilisation that the table does not show reworks from the line's values and the table's f_v,d.
    if (circular && cause.empty()) table.fvd_at_least(governing_shear_strength_decimals(*this, kappa, a_ef_printed, table.fvd_decimals()));
    // The edges' own forces are explained before the table whose rows hold them.
    if (circular) print_governing_forces(file, *this, zeilen_schub, u8"|V╬\\d╬r|", !cause.empty());
    table.write(file);
    closing_line(file, eta_schub, cause);
    return 0;
}
