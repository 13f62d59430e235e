// The bending section of the print: the net section at the opening, how the stresses are formed,
// the table of every load and its closing line (DIN EN 1995-1-1, 6.2.3 and 6.2.4).

#include "core/check_opening.h"
#include "core/method_rules.h"
#include "core/print_calculation.h"
#include "core/print_section_parts.h"
#include "core/print_table.h"
#include "core/print_text.h"
#include "core/print_verdict_lines.h"
#include "core/tavo52_data.h"
#include "core/verdict.h"
#include "fasteners/opening_formulas.h"
#include "output/grf_state.h"
#include "output/oli_glyphs.h"
#include "platform/os/c_numeric.h"

#include <algorithm>
#include <tuple>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace print_part;

namespace {

// A value of the net section with at most `decimals` decimals; a section without area has no centroid, its
// values are not determinable.
std::string section_value(double v, int decimals)
{
    return std::isfinite(v) ? trimmed(v, decimals) : std::string("n.e.");
}

// The net section's values as printed: the areas as exact as b and the heights give them, the moduli with
// the digits that give every row's stresses again at their three decimals, I_nz and z_s with the digits
// that give the moduli again.
struct NetSectionTexts {
    std::string a_o, a_u, a_n, z_s, i_nz, w_no, w_nu, w_o, w_u;
};

// The decimals the bending table prints its stresses with.
struct StressDecimals {
    int sigma_m_o = 3, sigma_m_u = 3, delta_sigma_o = 3, delta_sigma_u = 3;
};

// One value printed twice (W_no and W_nu of a symmetric section) takes the deeper of its two texts in both places.
void one_form(double a, std::string& a_text, double b, std::string& b_text)
{
    if (!(std::fabs(a - b) <= 1e-12 * std::fabs(a))) return;
    if (decimals_of(a_text) < decimals_of(b_text)) a_text = b_text;
    else b_text = a_text;
}

NetSectionTexts net_section_texts(const TAVO52_DATA& d, const StressDecimals& stress_decimals, int moduli_least = 0)
{
    NetSectionTexts t;
    t.a_o = section_value(d.flaeche_o, 2);
    t.a_u = section_value(d.flaeche_u, 2);
    t.a_n = section_value(d.flaeche_o + d.flaeche_u, 2);
    const auto modulus = [&](double w_mm3, double BendingCheckRow::*stress, double BendingCheckRow::*moment, double sign,
                             int decimals) {
        if (!std::isfinite(w_mm3) || !(w_mm3 > 0.0)) return section_value(0.001 * w_mm3, 0);
        return enough_digits(0.001 * w_mm3, std::min(moduli_least, kMostLegendDecimals), [&](double w) {
            for (const BendingCheckRow& r : d.zeilen_biegung) {
                char printed[40];
                std::snprintf(printed, sizeof printed, "%.*f", decimals, r.*stress);
                // kNm / cm³ -> N/mm²
                if (!reworks_to(sign * r.*moment * 1000.0 / w, printed)) return false;
            }
            return true;
        });
    };
    t.w_no = modulus(d.w_no, &BendingCheckRow::sigma_m_o, &BendingCheckRow::m, -1.0, stress_decimals.sigma_m_o);
    t.w_nu = modulus(d.w_nu, &BendingCheckRow::sigma_m_u, &BendingCheckRow::m, 1.0, stress_decimals.sigma_m_u);
    t.w_o = modulus(d.w_o, &BendingCheckRow::delta_sigma_o, &BendingCheckRow::m_o, -1.0, stress_decimals.delta_sigma_o);
    t.w_u = modulus(d.w_u, &BendingCheckRow::delta_sigma_u, &BendingCheckRow::m_u, 1.0, stress_decimals.delta_sigma_u);
    // A symmetric section's equal moduli print as one value.
    one_form(d.w_no, t.w_no, d.w_nu, t.w_nu);
    one_form(d.w_o, t.w_o, d.w_u, t.w_u);
    // I_nz and z_s deep enough that I_nz / z_s and I_nz / (h - z_s) print as W_no and W_nu.
    t.z_s = std::isfinite(d.z_s) ? exact_mm(d.z_s) : std::string("n.e.");
    t.i_nz = section_value(0.0001 * d.i_nz, 0);
    if (std::isfinite(d.z_s) && std::isfinite(d.i_nz) && d.z_s > 0.0 && d.h - d.z_s > 0.0) {
        for (int n = 0; n <= kMostLegendDecimals; ++n) {
            t.z_s = trimmed(d.z_s, n + 2);
            t.i_nz = trimmed(0.0001 * d.i_nz, n);
            const double i = as_printed(t.i_nz) * 10.0, z = as_printed(t.z_s);   // cm^4 / mm -> cm^3
            if (reworks_to(i / z, t.w_no) && reworks_to(i / (d.h - z), t.w_nu)) break;
        }
    }
    return t;
}

// The net section's values with the formulas the check evaluates, written from its own divisors: the
// chords' areas, the centroid from the top edge, the second moment of area and the section moduli.
void print_net_section(FILE* file, const TAVO52_DATA& d, const StressDecimals& stress_decimals, int moduli_least)
{
    const std::string c = trimmed(kChordCentroidDivisor, 6), i = trimmed(kChordInertiaDivisor, 6),
                      w = trimmed(kChordModulusDivisor, 6);
    const NetSectionTexts v = net_section_texts(d, stress_decimals, moduli_least);
    const std::string centroid = u8"z╬\\s╬r = (A╬\\u╬r (h - h╬\\ru╬r/" + c + u8") + A╬\\o╬r h╬\\ro╬r/" + c +
                                 u8") / (A╬\\o╬r + A╬\\u╬r) = " + v.z_s + u8" mm ab Oberkante mit A╬\\o╬r = b h╬\\ro╬r = " +
                                 v.a_o + u8" mm╬/2╬r, A╬\\u╬r = b h╬\\ru╬r = " + v.a_u + u8" mm╬/2╬r";
    print_text(file, "%s", print_cp437(centroid.c_str()).c_str());
    const std::string inertia = u8"I╬\\nz╬r = b [(h╬\\ro╬r╬/3╬r + h╬\\ru╬r╬/3╬r) / " + i + u8" + h╬\\ro╬r (z╬\\s╬r - h╬\\ro╬r/" +
                                c + u8")² + h╬\\ru╬r (h - z╬\\s╬r - h╬\\ru╬r/" + c + u8")²] = " + v.i_nz + u8" cm╬/4╬r";
    print_text(file, "%s", print_cp437(inertia.c_str()).c_str());
    const std::string moduli = u8"W╬\\no╬r = I╬\\nz╬r / z╬\\s╬r = " + v.w_no + u8" cm╬/3╬r, W╬\\nu╬r = I╬\\nz╬r / (h - z╬\\s╬r) = " +
                               v.w_nu + u8" cm╬/3╬r, W╬\\o╬r = b h╬\\ro╬r² / " + w + " = " + v.w_o +
                               u8" cm╬/3╬r, W╬\\u╬r = b h╬\\ru╬r² / " + w + " = " + v.w_u + u8" cm╬/3╬r";
    print_text(file, "%s", print_cp437(moduli.c_str()).c_str());
}

// How the table's stresses are formed from the forces at the opening's middle.
void print_bending_stresses(FILE* file, const TAVO52_DATA& d, bool rectangular)
{
    const std::string forces = forces_legend(d, "N_d, V_d, M_d") + "; A_n = b (h_ro + h_ru) = " +
                               section_value(d.flaeche_o + d.flaeche_u, 2) + u8" mm²";
    print_text(file, "%s", print_symbols(forces).c_str());
    print_text(file,
               OLI_SIGMA_U8 u8"╬\\N,d╬r = N╬\\d╬r / A╬\\n╬r, " OLI_SIGMA_U8 u8"╬\\M,o,d╬r = -M╬\\d╬r / W╬\\no╬r, "
               OLI_SIGMA_U8 u8"╬\\M,u,d╬r = M╬\\d╬r / W╬\\nu╬r");
    if (rectangular) {
        // Each chord carries V_d over half the opening, shared by the chords' heights.
        print_text(file,
                   OLI_DELTA_U8 OLI_SIGMA_U8 u8"╬\\M,o,d╬r = -" OLI_DELTA_U8 u8"M╬\\o,d╬r / W╬\\o╬r, " OLI_DELTA_U8
                   OLI_SIGMA_U8 u8"╬\\M,u,d╬r = " OLI_DELTA_U8 u8"M╬\\u,d╬r / W╬\\u╬r (" OLI_DELTA_U8
                   u8"M mit dem Vorzeichen von M╬\\d╬r, bei M╬\\d╬r = 0 positiv)");
        print_text(file,
                   OLI_DELTA_U8 u8"M╬\\o,d╬r = |V╬\\d╬r| a/2 h╬\\ro╬r / (h╬\\ro╬r + h╬\\ru╬r), " OLI_DELTA_U8
                   u8"M╬\\u,d╬r = |V╬\\d╬r| a/2 h╬\\ru╬r / (h╬\\ro╬r + h╬\\ru╬r)");
        print_text(file,
                   OLI_SIGMA_U8 u8"╬\\o,d╬r = " OLI_SIGMA_U8 u8"╬\\N,d╬r + " OLI_SIGMA_U8 u8"╬\\M,o,d╬r + " OLI_DELTA_U8
                   OLI_SIGMA_U8 u8"╬\\M,o,d╬r, " OLI_SIGMA_U8 u8"╬\\u,d╬r = " OLI_SIGMA_U8 u8"╬\\N,d╬r + " OLI_SIGMA_U8
                   u8"╬\\M,u,d╬r + " OLI_DELTA_U8 OLI_SIGMA_U8 u8"╬\\M,u,d╬r");
    } else {
        // The round opening is checked at its centre: no chord carries V_d over a length, no added moment.
        print_text(file,
                   OLI_DELTA_U8 OLI_SIGMA_U8 u8"╬\\M,o,d╬r = " OLI_DELTA_U8 OLI_SIGMA_U8 u8"╬\\M,u,d╬r = 0 "
                   u8"(kreisförmiger Durchbruch: kein Zusatzmoment der Gurte)");
        print_text(file,
                   OLI_SIGMA_U8 u8"╬\\o,d╬r = " OLI_SIGMA_U8 u8"╬\\N,d╬r + " OLI_SIGMA_U8 u8"╬\\M,o,d╬r, " OLI_SIGMA_U8
                   u8"╬\\u,d╬r = " OLI_SIGMA_U8 u8"╬\\N,d╬r + " OLI_SIGMA_U8 u8"╬\\M,u,d╬r");
    }
}

// The digits of the values the lines of the loads whose V_d changes sign rework from: the bending table's
// f_m,d, f_t,d and f_c,d, and the least decimals of the net section's moduli.
struct BendingStrengthDecimals {
    int fm, ft, fc, w = 0;
};

// A load's utilisation in bending with its forces at `at` (ForcesAt), as a reader works it from the print:
// the forces table's N_d, V_d and M_d of each edge at their `fd` printed decimals (the mean of both printed),
// the net section's printed values and the row's strengths at their decimals.
double bending_reworked(const TAVO52_DATA& d, const NetSectionTexts& t, const LoadRow& l, int at, int fd,
                        const BendingCheckRow& r, const BendingStrengthDecimals& decimals)
{
    const auto edge = [&](double left, double right) {
        const double pl = at_decimals(left, fd), pr = at_decimals(right, fd);
        return at == FORCES_LEFT ? pl : at == FORCES_RIGHT ? pr : (pl + pr) / 2.0;
    };
    const double n = edge(l.n_l, l.n_r), m = edge(l.m_l, l.m_r), v = std::fabs(edge(l.v_l, l.v_r));
    const bool rectangular = d.typ_durchbruch != OPENING_CIRCULAR;
    // kN / mm² and kNm / cm³ -> N/mm²; ΔM = |V_d| a/2 (kNm) shared by the chords, with the sign of M_d and
    // positive where M_d is 0, as the check takes it
    const double sigma_n = 1000.0 * n / as_printed(t.a_n);
    const double half = v * d.a / 2.0 / 1000.0;
    const double delta_m = rectangular ? (m < 0.0 ? -half : half) : 0.0;
    const double height = d.h_ro + d.h_ru;
    const double upper = -1000.0 * m / as_printed(t.w_no) -
                         (rectangular ? 1000.0 * delta_m * d.h_ro / height / as_printed(t.w_o) : 0.0);
    const double lower = 1000.0 * m / as_printed(t.w_nu) +
                         (rectangular ? 1000.0 * delta_m * d.h_ru / height / as_printed(t.w_u) : 0.0);
    const double fm = at_decimals(r.fmd, decimals.fm), ft = at_decimals(r.ft0d, decimals.ft),
                 fc = at_decimals(r.fc0d, decimals.fc);
    const double axial = bending_axial_is_compression(sigma_n) ? (sigma_n / fc) * (sigma_n / fc) : sigma_n / ft;
    return std::max(std::fabs(upper), std::fabs(lower)) / fm + axial;
}

// The decimals of f_m,d, f_t,d, f_c,d and the moduli, from the table's own, with which every utilisation the
// lines of the loads whose V_d changes sign print (the mean's and each edge's, governing or not) reworks from
// printed values to within a unit and on its verdict's side of 1 and 1.009. A value that forces printed with
// fewer decimals than they hold keep from reworking at any depth deepens nothing.
BendingStrengthDecimals governing_bending_strength_decimals(const TAVO52_DATA& d, const StressDecimals& stresses,
                                                            BendingStrengthDecimals least)
{
    std::vector<std::pair<int, int>> lines = governing_line_values(d, d.zeilen_biegung);   // those that can rework, below
    if (lines.empty()) return least;
    // The forces' decimals are the whole table's: counted once, not for every line.
    const int force_decimals = print_force_decimals(d);
    // The net section's texts by the moduli's least decimals, each made once.
    std::vector<std::unique_ptr<NetSectionTexts>> texts(PrintTable::kMostDecimals + 1);
    const auto section = [&](int w) -> const NetSectionTexts& {
        if (!texts[std::size_t(w)]) texts[std::size_t(w)].reset(new NetSectionTexts(net_section_texts(d, stresses, w)));
        return *texts[std::size_t(w)];
    };
    const auto reworks = [&](const std::pair<int, int>& line, const BendingStrengthDecimals& decimals) {
        const BendingCheckRow& r = d.zeilen_biegung[line.first];
        return utilisation_reworks_to(bending_reworked(d, section(decimals.w), d.lasten[line.first], line.second, force_decimals, r, decimals),
                                      r.eta_at[line.second]);
    };
    const BendingStrengthDecimals most{PrintTable::kMostDecimals, PrintTable::kMostDecimals, PrintTable::kMostDecimals,
                                       PrintTable::kMostDecimals};
    lines.erase(std::remove_if(lines.begin(), lines.end(), [&](const std::pair<int, int>& l) { return !reworks(l, most); }),
                lines.end());
    const auto all = [&](const BendingStrengthDecimals& decimals) {
        for (const auto& line : lines)
            if (!reworks(line, decimals)) return false;
        return true;
    };
    return digits_that_rework(least, most,
                              {&BendingStrengthDecimals::w, &BendingStrengthDecimals::ft, &BendingStrengthDecimals::fc,
                               &BendingStrengthDecimals::fm},
                              all);
}

// The table of the bending check, one row per load: each stress and utilisation reworks from the printed
// stresses and strengths its formula names.
class BendingTable {
public:
    BendingTable(const TAVO52_DATA& d, bool rectangular, bool not_verifiable)
        : t_((rectangular ? 14 : 12) + (any_shear_changes_sign(d) ? 1 : 0), d.zeilen_biegung.size())
    {
        const QVector<BendingCheckRow>& rows = d.zeilen_biegung;
        const int n = rows.size();
        t_.row_numbers("Nr", 3);
        // Which forces each row holds, where a load's may be an edge's own.
        if (any_shear_changes_sign(d)) {
            char* forces = t_.texts(" ", u8"Kräfte", 7, 8);
            for (int i = 0; i < n; ++i) print_cell_text(forces + 8 * i, 8, row_forces(d, i, rows[i].forces_at));
        }
        double* fmd = fmd_ = t_.numbers(" ", u8"f╬\\m,d╬r", kStress, 6, 2);
        double* ft0d = ft0d_ = t_.numbers(" ", u8"f╬\\t,d╬r", kStress, 6, 2);
        double* fc0d = fc0d_ = t_.numbers(" ", u8"f╬\\c,d╬r", kStress, 6, 2);
        for (const double* strength : {fmd, ft0d, fc0d}) t_.significant(strength);
        double* sn = t_.numbers(" ", OLI_SIGMA_U8 u8"╬\\N,d╬r", kStress, 6, 3);
        smo_ = t_.numbers(" ", OLI_SIGMA_U8 u8"╬\\M,o,d╬r", kStress, 6, 3);
        smu_ = t_.numbers(" ", OLI_SIGMA_U8 u8"╬\\M,u,d╬r", kStress, 6, 3);
        dso_ = rectangular ? t_.numbers(" ", OLI_DELTA_U8 OLI_SIGMA_U8 u8"╬\\M,o,d╬r", kStress, 6, 3) : nullptr;
        dsu_ = rectangular ? t_.numbers(" ", OLI_DELTA_U8 OLI_SIGMA_U8 u8"╬\\M,u,d╬r", kStress, 6, 3) : nullptr;
        double* so = t_.numbers(" ", OLI_SIGMA_U8 u8"╬\\o,d╬r", kStress, 6, 3);
        double* su = t_.numbers(" ", OLI_SIGMA_U8 u8"╬\\u,d╬r", kStress, 6, 3);
        double* eo = t_.utilisations(" ", u8"u╬\\o,d╬r", 6);
        double* eu = t_.utilisations(" ", u8"u╬\\u,d╬r", 6);
        double* eta = t_.utilisations(" ", "u", 6);
        std::vector<bool> compression(std::size_t(n), false);
        for (int i = 0; i < n; ++i) {
            const BendingCheckRow& r = rows[i];
            fmd[i] = r.fmd;
            ft0d[i] = r.ft0d;
            fc0d[i] = r.fc0d;
            sn[i] = r.sigma_n;
            smo_[i] = r.sigma_m_o;
            smu_[i] = r.sigma_m_u;
            if (dso_) dso_[i] = r.delta_sigma_o;
            if (dsu_) dsu_[i] = r.delta_sigma_u;
            so[i] = r.sigma_o;
            su[i] = r.sigma_u;
            eo[i] = r.eta_o;
            eu[i] = r.eta_u;
            eta[i] = r.eta;
            compression[std::size_t(i)] = bending_axial_is_compression(r.sigma_n);
        }
        // σ = σ_N + σ_M + Δσ_M; DIN EN 1995-1-1, (6.17)/(6.18) in tension, (6.19)/(6.20) in compression.
        for (const auto& edge : {std::make_tuple(so, smo_, dso_, eo), std::make_tuple(su, smu_, dsu_, eu)}) {
            double* sigma = std::get<0>(edge);
            const double* sm = std::get<1>(edge);
            const double* ds = std::get<2>(edge);
            double* u = std::get<3>(edge);
            const auto delta = [ds](const PrintTable::Printed& at) { return ds ? at(ds) : 0.0; };
            std::vector<const double*> parts = {sn, sm};
            if (ds) parts.push_back(ds);
            t_.reworks(sigma, parts, [=](int, const PrintTable::Printed& at) { return at(sn) + at(sm) + delta(at); });
            std::vector<const double*> inputs = parts;
            inputs.insert(inputs.end(), {fmd, ft0d, fc0d});
            t_.reworks(u, inputs, [=](int row, const PrintTable::Printed& at) {
                const double bending = std::fabs(at(sm) + delta(at)) / at(fmd);
                if (!compression[std::size_t(row)]) return at(sn) / at(ft0d) + bending;
                const double axial = at(sn) / at(fc0d);
                return axial * axial + bending;
            });
        }
        t_.reworks(eta, {}, [=](int, const PrintTable::Printed& at) { return std::max(at(eo), at(eu)); });
        if (not_verifiable) {
            t_.not_verifiable();
            return;
        }
        // The governing lines' utilisations of every edge rework from the strengths of the row and the moduli too.
        const BendingStrengthDecimals least{t_.decimals(fmd_), t_.decimals(ft0d_), t_.decimals(fc0d_), 0};
        const BendingStrengthDecimals deep = governing_bending_strength_decimals(d, stress_decimals(), least);
        t_.at_least(fmd_, deep.fm);
        t_.at_least(ft0d_, deep.ft);
        t_.at_least(fc0d_, deep.fc);
        moduli_least_ = deep.w;
    }
    // The least decimals of the net section's moduli.
    int moduli_least() const { return moduli_least_; }
    StrengthDecimals strength_decimals()
    {
        StrengthDecimals s;
        s.fm = t_.deepest_decimals(fmd_);
        s.ft = t_.deepest_decimals(ft0d_);
        s.fc = t_.deepest_decimals(fc0d_);
        return s;
    }
    // The decimals of the stresses the section moduli give.
    StressDecimals stress_decimals()
    {
        StressDecimals s;
        s.sigma_m_o = t_.deepest_decimals(smo_);
        s.sigma_m_u = t_.deepest_decimals(smu_);
        if (dso_) s.delta_sigma_o = t_.deepest_decimals(dso_);
        if (dsu_) s.delta_sigma_u = t_.deepest_decimals(dsu_);
        return s;
    }
    void write(FILE* file) { t_.write(file); }

private:
    PrintTable t_;
    double *smo_, *smu_, *dso_, *dsu_;
    double *fmd_, *ft0d_, *fc0d_;
    int moduli_least_ = 0;
};

}  // namespace

// Built as the section builds it, every utilisation verifiable: a section that shows none takes no more digits.
StrengthDecimals print_bending_strength_decimals(const TAVO52_DATA& d)
{
    BendingTable table(d, d.typ_durchbruch != OPENING_CIRCULAR, false);
    return table.strength_decimals();
}

namespace {

// The axial stress's own sign chooses the interaction of a row, for both chords alike.
void print_bending_interaction(FILE* file)
{
    print_text(file,
               OLI_SIGMA_U8 u8"╬\\N,d╬r ≥ 0: u = " OLI_SIGMA_U8 u8"╬\\N,d╬r / f╬\\t,d╬r + |" OLI_SIGMA_U8
               u8"╬\\M,d╬r + " OLI_DELTA_U8 OLI_SIGMA_U8 u8"╬\\M,d╬r| / f╬\\m,d╬r (DIN EN 1995-1-1, Gl. 6.17/6.18)");
    print_text(file,
               OLI_SIGMA_U8 u8"╬\\N,d╬r < 0: u = (" OLI_SIGMA_U8 u8"╬\\N,d╬r / f╬\\c,d╬r)² + |" OLI_SIGMA_U8
               u8"╬\\M,d╬r + " OLI_DELTA_U8 OLI_SIGMA_U8 u8"╬\\M,d╬r| / f╬\\m,d╬r (DIN EN 1995-1-1, Gl. 6.19/6.20)");
}

}  // namespace

int TAVO52_DATA::print_bending_section(FILE* file, const RulesFound& rules)
{
    const CNumericScope c_numbers;
    grf_set_colour_mode(1);
    print_heading(file, 2, "%s", check_name(RESULT_KIND_BENDING));
    const bool rectangular = typ_durchbruch != OPENING_CIRCULAR;
    const std::string cause = not_verifiable_cause(*this, RESULT_KIND_BENDING, rules);
    // Chords that meet or overlap leave no net section: nothing is printed from them, the sentence says why.
    if (opening_without_depth(h, h_ro, h_ru)) {
        print_text(file, u8"Nettoquerschnitt der Gurte: ohne h╬\\d╬r nicht bestimmt (h╬\\ro╬r + h╬\\ru╬r = %s mm ≥ h = %s mm)",
                   exact_mm(h_ro + h_ru).c_str(), exact_mm(h).c_str());
        closing_line(file, eta_biegung, cause);
        return 0;
    }
    // The table's digits first: the section's moduli are printed with the digits its stresses take.
    BendingTable table(*this, rectangular, !cause.empty());
    print_net_section(file, *this, table.stress_decimals(), table.moduli_least());
    print_bending_stresses(file, *this, rectangular);
    // The edges' own forces are explained before the table whose rows hold them.
    print_governing_forces(file, *this, zeilen_biegung, u8"N╬\\d╬r, |V╬\\d╬r| und M╬\\d╬r", !cause.empty());
    table.write(file);
    print_bending_interaction(file);
    closing_line(file, eta_biegung, cause);
    return 0;
}
