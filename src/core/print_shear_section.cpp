// The shear section of the print: k_cr, A_ef and κ_max, the table of every load and its closing
// line (DIN EN 1995-1-1, 6.1.7, with NCI NA.6.7 for the opening).

#include "core/check_opening.h"
#include "core/method_rules.h"
#include "core/position_fields.h"
#include "core/print_section_parts.h"
#include "core/print_table.h"
#include "core/print_text.h"
#include "core/print_verdict_lines.h"
#include "core/tavo52_data.h"
#include "core/unconfirmed_values.h"
#include "core/value_forms.h"
#include "core/verdict.h"
#include "fasteners/opening_formulas.h"
#include "materials/annex_link.h"
#include "materials/timber_strengths.h"
#include "output/grf_state.h"
#include "output/oli_glyphs.h"
#include "platform/os/c_numeric.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

using namespace print_part;

namespace {

// k_cr with the rule of the set that gives it: under the German crack factors 2.0 / f_v,k of solid
// softwood and 2.5 / f_v,k of glued-laminated timber (DIN EN 1995-1-1/NA, NCI to 6.1.7(2)), else the
// set's value. k_cr is printed with the digits that give A_ef again as printed (`a_ef_decimals`).
std::string kcr_rule(const TAVO52_DATA& d, int a_ef_decimals)
{
    const std::string k =
        legend_digits(d.k_cr, 3, [&](double kcr) { return prints_alike(d.b * d.h_ef * kcr, d.a_ef, a_ef_decimals); });
    if (!ec5_current()) return u8"k╬\\cr╬r = " + k + " (ohne Parametersatz)";
    const double numerator = ec5_kcr_mode() == 2 ? german_kcr_numerator(d.holzart) : 0.0;
    if (numerator > 0.0 && d.k_cr > 0.0) {
        // f_v,k as the input data print it (two decimals), more where the grade's value has them.
        const double fvk = numerator / d.k_cr;
        std::string f = trimmed(fvk, 3);
        if (f.size() < trimmed(fvk, 0).size() + 3) f = enough_digits(fvk, 2, [](double) { return true; });
        const std::string num = print_held(numerator, 1);
        return u8"k╬\\cr╬r = " + std::string(num) + u8" / f╬\\v,k╬r = " + num + " / " + f + " = " + k +
               " (DIN EN 1995-1-1/NA, NCI zu 6.1.7(2))";
    }
    return u8"k╬\\cr╬r = " + k + (ec5_kcr_mode() == 2 ? " (Parametersatz, DIN EN 1995-1-1/NA, NCI zu 6.1.7(2))"
                                                         : " (Parametersatz, DIN EN 1995-1-1, 6.1.7(2))");
}

// The shear table's τ_m,d decimals and each row's |V_d| as printed (at the left edge and at the right).
struct ShearPrinted {
    int tau_decimals = 3;
    std::vector<double> v_l, v_r;
};

// A_ef as printed: whole mm² where every row's τ_m,d reworks from it (with κ_max as the check takes it and
// the printed |V_d|), else with the decimals it takes.
std::string a_ef_text(const TAVO52_DATA& d, const ShearPrinted& p, int least = 0)
{
    const int tau_decimals = p.tau_decimals;
    const bool circular = d.typ_durchbruch == OPENING_CIRCULAR;
    const double factor = kPeakShearFactor * 1000.0 * (circular && d.schub_kappa_kreis != 1 ? 1.0 : d.kappa_max);   // kN -> N
    // Without κ_max (an opening without depth) no stress reworks from A_ef: it takes its least digits.
    if (!std::isfinite(factor)) return enough_digits(d.a_ef, least, [](double) { return true; });
    const auto printed = [tau_decimals](double tau) {
        char buf[40];
        std::snprintf(buf, sizeof buf, "%.*f", tau_decimals, tau);
        return std::string(buf);
    };
    return enough_digits(d.a_ef, least, [&](double a_ef) {
        for (int i = 0; i < d.zeilen_schub.size(); ++i) {
            const ShearCheckRow& r = d.zeilen_schub[i];
            if (!reworks_to(factor * p.v_l[std::size_t(i)] / a_ef, printed(r.tau_l))) return false;
            if (!circular && !reworks_to(factor * p.v_r[std::size_t(i)] / a_ef, printed(r.tau_r))) return false;
        }
        return true;
    });
}

// κ_max is worked to at least three decimals (a last zero of them dropped).
constexpr int kKappaDecimals = 3;

// κ_max with the digits that give every row's τ_m,d again at the table's decimals, from the printed |V_d|
// and A_ef.
std::string kappa_text(const TAVO52_DATA& d, const ShearPrinted& p, const std::string& a_ef_printed,
                       int least = kKappaDecimals)
{
    const int tau_decimals = p.tau_decimals;
    const bool circular = d.typ_durchbruch == OPENING_CIRCULAR;
    // A round opening's stress without κ_max takes nothing from it.
    if (circular && d.schub_kappa_kreis != 1) return legend_digits(d.kappa_max, kKappaDecimals, [](double) { return true; });
    const double kPeak = kPeakShearFactor * 1000.0;   // kN -> N
    const double a_ef = as_printed(a_ef_printed);
    const auto at = [](double v, int decimals) {
        char buf[40];
        std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
        return std::string(buf);
    };
    return legend_digits(d.kappa_max, least, [&](double k) {
        for (int i = 0; i < d.zeilen_schub.size(); ++i) {
            const ShearCheckRow& r = d.zeilen_schub[i];
            if (!reworks_to(kPeak * k * p.v_l[std::size_t(i)] / a_ef, at(r.tau_l, tau_decimals))) return false;
            if (!circular && !reworks_to(kPeak * k * p.v_r[std::size_t(i)] / a_ef, at(r.tau_r, tau_decimals))) return false;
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
            for (int i = 0; i < n; ++i) print_cell_text(forces + 8 * i, 8, row_forces(d, i, rows[i].forces_at));
        }
        fvd_ = t_.numbers(" ", u8"f╬\\v,d╬r", kStress, 6, 2);
        t_.significant(fvd_);
        if (circular_) {
            vl_ = t_.numbers(" ", u8"|V╬\\d╬r|", "kN", kForceDecimals + 5, kForceDecimals);
            tl_ = t_.numbers(" ", OLI_TAU_U8 u8"╬\\m,d╬r", kStress, 7, 3);
            double* eta = t_.utilisations(" ", "u", 7);
            std::vector<int> own(std::size_t(n), kForceDecimals);
            for (int i = 0; i < n; ++i) {
                fvd_[i] = rows[i].fvd;
                vl_[i] = rows[i].v_l;
                tl_[i] = rows[i].tau_l;
                eta[i] = rows[i].eta;
                // The mean of two forces of d decimals is whole in units of 5·10^-(d+1); an edge's own force
                // keeps the forces table's digits.
                own[std::size_t(i)] = decimals_needed(rows[i].v_l, kForceDecimals, kForceDecimals + 1);
                printed_.v_l.push_back(at_decimals(rows[i].v_l, own[std::size_t(i)]));
            }
            printed_.v_r = printed_.v_l;
            t_.row_digits(vl_, own);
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
                printed_.v_l.push_back(at_decimals(r.v_l, kForceDecimals));
                printed_.v_r.push_back(at_decimals(r.v_r, kForceDecimals));
            }
            edge(el, tl_);
            edge(er, tr_);
            t_.reworks(eta, {}, [=](int, const PrintTable::Printed& at) { return std::max(at(el), at(er)); });
        }
        if (not_verifiable) t_.not_verifiable();
    }
    // τ_m,d's decimals and the printed |V_d|.
    const ShearPrinted& printed()
    {
        printed_.tau_decimals = std::max(t_.deepest_decimals(tl_), vr_ ? t_.deepest_decimals(tr_) : 0);
        return printed_;
    }
    int fvd_decimals() { return t_.decimals(fvd_); }
    void fvd_at_least(int decimals) { t_.at_least(fvd_, decimals); }
    void write(FILE* file) { t_.write(file); }
    // Why the table's "n.e." stresses were not formed (UTF-8).
    void undetermined_cause(const std::string& cause) { t_.undetermined_cause(cause); }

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
    ShearPrinted printed_;
};

}  // namespace

namespace {

// The digits of the values a round opening's lines of the loads whose V_d changes sign rework from: the
// table's f_v,d and the least decimals of κ_max and A_ef.
struct ShearDigits {
    int fvd, kappa, a_ef;
};

// κ_max and A_ef as printed with at least the digits given.
struct ShearTexts {
    std::string a_ef, kappa;
};

ShearTexts shear_texts(const TAVO52_DATA& d, const ShearPrinted& p, const ShearDigits& least)
{
    ShearTexts t;
    t.a_ef = a_ef_text(d, p, std::min(least.a_ef, PrintTable::kMostDecimals));
    t.kappa = kappa_text(d, p, t.a_ef, std::min(least.kappa, PrintTable::kMostDecimals));
    return t;
}

// The digits of f_v,d, κ_max and A_ef, from `least`, with which every utilisation a round opening's lines of
// the loads whose V_d changes sign print (the mean's and each edge's, governing or not) reworks from the values
// printed, to within a unit and on its verdict's side of 1 and 1.009: V_d of the line, κ_max where it enters,
// A_ef and the table's f_v,d.
ShearDigits governing_shear_digits(const TAVO52_DATA& d, const ShearPrinted& p, ShearDigits least)
{
    const int force_decimals = print_force_decimals(d);
    std::vector<std::pair<int, int>> lines = governing_line_values(d, d.zeilen_schub);   // those that can rework, below
    if (lines.empty()) return least;
    const auto reworks = [&](const std::pair<int, int>& line, const ShearDigits& digits, const ShearTexts& t) {
        const LoadRow& l = d.lasten[line.first];
        const ShearCheckRow& r = d.zeilen_schub[line.first];
        const double peak = (d.schub_kappa_kreis == 1 ? as_printed(t.kappa) : 1.0) * kPeakShearFactor * 1000.0;   // kN -> N
        const double v_l = at_decimals(l.v_l, force_decimals), v_r = at_decimals(l.v_r, force_decimals);
        const double v[3] = {std::fabs(v_l + v_r) / 2.0, std::fabs(v_l), std::fabs(v_r)};
        return utilisation_reworks_to(peak * v[line.second] / as_printed(t.a_ef) / at_decimals(r.fvd, digits.fvd),
                                      r.eta_at[line.second]);
    };
    // κ_max and A_ef by their least digits, each pair made once.
    std::map<std::pair<int, int>, ShearTexts> made;
    const auto texts = [&](const ShearDigits& digits) -> const ShearTexts& {
        const auto key = std::make_pair(digits.kappa, digits.a_ef);
        auto at = made.find(key);
        if (at == made.end()) at = made.emplace(key, shear_texts(d, p, digits)).first;
        return at->second;
    };
    const auto all = [&](const ShearDigits& digits) {
        const ShearTexts& t = texts(digits);
        for (const auto& line : lines)
            if (!reworks(line, digits, t)) return false;
        return true;
    };
    const ShearDigits most{PrintTable::kMostDecimals, PrintTable::kMostDecimals, PrintTable::kMostDecimals};
    lines.erase(std::remove_if(lines.begin(), lines.end(),
                               [&](const std::pair<int, int>& l) { return !reworks(l, most, texts(most)); }),
                lines.end());
    return digits_that_rework(least, most, {&ShearDigits::a_ef, &ShearDigits::kappa, &ShearDigits::fvd}, all);
}

}  // namespace

int TAVO52_DATA::print_shear_section(FILE* file, const RulesFound& rules)
{
    const CNumericScope c_numbers;
    grf_set_colour_mode(1);
    const bool circular = typ_durchbruch == OPENING_CIRCULAR;
    print_heading(file, 2, "%s", printed_check_name(*this, RESULT_KIND_SHEAR).c_str());
    const std::string cause = not_verifiable_cause(*this, RESULT_KIND_SHEAR, rules);
    // The table's digits first: κ_max is printed with the digits its stresses take.
    ShearTable table(*this, !cause.empty());
    // An opening without depth leaves no reduced section: h_ef = h - h_d would exceed h.
    const bool no_depth = opening_without_depth(h, h_ro, h_ru);
    // The check forms no stress without a reduced section: the table says why its τ_m,d are "n.e.".
    if (no_depth) table.undetermined_cause(u8"Durchbruch ohne Höhe h_d");
    if (no_depth)
        print_text(file, u8"Balkenbreite b = %s mm, Höhe des reduzierten Querschnitts h╬\\ef╬r = h╬\\ro╬r + h╬\\ru╬r: "
                         u8"ohne h╬\\d╬r nicht bestimmt",
                   exact_mm(b).c_str());
    else
        print_text(file,
                   u8"Balkenbreite b = %s mm, Höhe des reduzierten Querschnitts h╬\\ef╬r = h╬\\ro╬r + h╬\\ru╬r = %s mm",
                   exact_mm(b).c_str(), exact_mm(h_ef).c_str());
    // An edge's utilisation that the table does not show reworks from the line's values, κ_max, A_ef and the
    // table's f_v,d: they take the digits it needs.
    ShearDigits digits{table.fvd_decimals(), kKappaDecimals, 0};
    if (circular && cause.empty()) digits = governing_shear_digits(*this, table.printed(), digits);
    table.fvd_at_least(digits.fvd);
    const ShearTexts texts = shear_texts(*this, table.printed(), digits);
    const std::string& a_ef_printed = texts.a_ef;
    if (no_depth)
        print_text(file, u8"%s, A╬\\ef╬r = b h╬\\ef╬r k╬\\cr╬r: ohne h╬\\ef╬r nicht bestimmt",
                   print_cp437(kcr_rule(*this, 0).c_str()).c_str());
    else
        print_text(file, u8"%s " OLI_ARROW_U8 u8" A╬\\ef╬r = b h╬\\ef╬r k╬\\cr╬r = %s mm╬/2╬r",
                   print_cp437(kcr_rule(*this, decimals_of(a_ef_printed)).c_str()).c_str(), a_ef_printed.c_str());
    const std::string& kappa = texts.kappa;
    // An opening without depth has no κ_max: the formula takes h_d > 0.
    if (no_depth)
        print_text(file, u8"%s: ohne h╬\\d╬r nicht bestimmt (h╬\\d╬r = h - h╬\\ro╬r - h╬\\ru╬r = %s mm)",
                   formula_symbols(durchbruch_kappa_max_formula()).c_str(), exact_mm(h - h_ro - h_ru).c_str());
    else if (kappa_max_bound_binds(kappa_max_fit)) {
        // The fit below 1 would lower the net section's own stress: 1 is taken, and the line says so. The fit
        // is printed with the digits that keep it below 1.
        constexpr int kFitMostDecimals = 12;
        const int fit_decimals = decimals_on_side(kappa_max_fit, kKappaDecimals, kFitMostDecimals,
                                                  [](double printed) { return printed < kKappaMaxLeast; });
        const std::string least = print_held(kKappaMaxLeast, 0);
        print_text(file,
                   u8"%s = %s < %s mit a = %s mm, h = %s mm, h╬\\d╬r = %s mm (DIN EN 1995-1-1/NA, NCI NA.6.7) " OLI_ARROW_U8
                   u8" ╒╬\\max╬r = %s: nicht kleiner als %s angesetzt, die Schubspannung im Restquerschnitt wird nicht abgemindert",
                   formula_symbols(durchbruch_kappa_max_formula()).c_str(), plain_decimal(kappa_max_fit, fit_decimals).c_str(),
                   least.c_str(), exact_mm(a).c_str(), exact_mm(h).c_str(), exact_mm(h - h_ro - h_ru).c_str(), kappa.c_str(),
                   least.c_str());
    } else
        print_text(file, u8"%s = %s mit a = %s mm, h = %s mm, h╬\\d╬r = %s mm (DIN EN 1995-1-1/NA, NCI NA.6.7)",
                   formula_symbols(durchbruch_kappa_max_formula()).c_str(), kappa.c_str(), exact_mm(a).c_str(),
                   exact_mm(h).c_str(), exact_mm(h - h_ro - h_ru).c_str());
    // κ off by the reading's replacement is no choice of the engineer's: the line says so until it is confirmed.
    if (circular && schub_kappa_kreis == 0 && !no_depth && member_withholds_verdict(*this, "schub_kappa_kreis"))
        print_text(file,
                   u8"Die Erhöhung der Schubspannungen durch ╒╬\\max╬r = %s wird nicht berücksichtigt, weil \"%s\" beim "
                   u8"Öffnen ersetzt wurde (übernommen %d); kein Urteil, bis der Wert bestätigt ist.",
                   kappa.c_str(), position_field("schub_kappa_kreis")->label, schub_kappa_kreis);
    else if (circular && schub_kappa_kreis == 0 && !no_depth)
        print_text(file, u8"Die Erhöhung der Schubspannungen durch ╒╬\\max╬r = %s wird nicht berücksichtigt!",
                   kappa.c_str());
    // The table's stress as the check forms it, from the magnitude of the shear force; a round opening is
    // checked at its centre.
    const std::string peak = print_held(kPeakShearFactor, 0);
    if (!circular)
        print_text(file, OLI_TAU_U8 u8"╬\\m,d╬r = ╒╬\\max╬r %s |V╬\\d╬r| / A╬\\ef╬r", peak.c_str());
    else if (schub_kappa_kreis == 1)
        print_text(file, OLI_TAU_U8 u8"╬\\m,d╬r = ╒╬\\max╬r %s |V╬\\d╬r| / A╬\\ef╬r; %s", peak.c_str(),
                   print_symbols(forces_legend(*this, "V_d")).c_str());
    else
        print_text(file, OLI_TAU_U8 u8"╬\\m,d╬r = %s |V╬\\d╬r| / A╬\\ef╬r; %s", peak.c_str(),
                   print_symbols(forces_legend(*this, "V_d")).c_str());
    print_text(file, u8"u = " OLI_TAU_U8 u8"╬\\m,d╬r / f╬\\v,d╬r");
    // The edges' own forces are explained before the table whose rows hold them.
    if (circular) print_governing_forces(file, *this, zeilen_schub, u8"|V╬\\d╬r|", !cause.empty());
    table.write(file);
    closing_line(file, eta_schub, cause);
    return 0;
}
