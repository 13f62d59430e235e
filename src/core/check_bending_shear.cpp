// Bending with axial force in the chords beside an opening, and shear in the reduced cross-section
// raised by the stress concentration factor of the opening (DIN EN 1995-1-1/NA, NCI NA.6.7).
#include "core/check_opening.h"
#include "core/method_rules.h"
#include "core/tavo52_data.h"

#include "fasteners/opening_formulas.h"
#include "fasteners/partial_factors.h"
#include "materials/material_codes.h"
#include "materials/timber_strengths.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

bool positive_finite(double x) { return x > 0.0 && std::isfinite(x); }

// κ_max takes a power in extended precision, several hundred ns, more than a hundred loads' shear
// checks. It depends on the geometry only, so a position recalculated after an edit of its loads
// reuses the value of its previous calculation.
// DIN EN 1995-1-1/NA, NCI NA.6.7 (NA.93): shear concentration factor κ_max at the opening.
double shear_kappa_max(double a, double h, double h_d)
{
    struct Last {
        bool valid = false;
        double a = 0, h = 0, h_d = 0, kappa_max = 0;
    };
    thread_local Last last;
    if (!(last.valid && last.a == a && last.h == h && last.h_d == h_d)) {
        last.kappa_max = durchbruch_kappa_max(a, h, h_d);
        last.a = a;
        last.h = h;
        last.h_d = h_d;
        last.valid = true;
    }
    return last.kappa_max;
}

// The loops below write every field of a load's row in each run; a new field must be written there.
// 19 and 9 values, the three utilisations of the forces taken and which of them the row holds (padded).
static_assert(sizeof(BendingCheckRow) == 23 * sizeof(double), "bending row fields");
static_assert(sizeof(ShearCheckRow) == 13 * sizeof(double), "shear row fields");

// DIN EN 1995-1-1, 2.4.1 Table 2.3: γ_M of a load-duration class, the accidental one's for classes 6 and 7.
double class_gamma_m(int kled, double gamma_normal, double gamma_accidental)
{
    return kled_is_accidental(kled) ? gamma_accidental : gamma_normal;
}

// One row per load in the order of the loads: make(kmod, kled) forms the values of a load class
// once per class (their gamma_m goes into the row), fill(load, row, values) writes the rest.
template <class Row, class Make, class Fill>
void check_rows(const QVector<LoadRow>& lasten, QVector<Row>& zeilen, Make&& make, Fill&& fill)
{
    using Values = decltype(make(0.0, 0));
    LoadClassValues<Values> classes;
    const int n = lasten.size();
    zeilen.resize(n);
    Row* rows = zeilen.data();
    const LoadRow* loads = lasten.constData();
    for (int i = 0; i < n; ++i) {
        const LoadRow& load = loads[i];
        Row& row = rows[i];
        const Values& values = classes.get(load.kled, load.kmod, make);
        row.gamma_m = values.gamma_m;
        fill(load, row, values);
    }
}

// DIN EN 1995-1-1, 3.2(3) and 3.3(3): characteristic strengths along the grain for service class 1
// (N/mm²), f_m and f_t,0 with the size factor k_h, which the getter writes into the data object for
// the print.
struct GrainStrengths {
    double f_m, f_t, f_c;
};

GrainStrengths bending_strengths(TAVO52_DATA& d)
{
    double f_m = 0, f_t = 0, f_c = 0, f_v = 0, f_c90 = 0;
    d.k_h = 1.0;
    get_strengths(d.holzart, d.holzguete, 1, 6, d.b, d.h, &f_m, &f_t, &f_c, &f_v, &f_c90, &d.k_h);
    if (is_glulam_material(d.holzart) && d.mit_kh == 0) f_m /= d.k_h;  // f_t,0 keeps the factor
    f_m *= 0.001;
    f_t *= 0.001;
    f_c *= 0.001;
    return {f_m, f_t, f_c};
}

// DIN EN 1995-1-1/NA, NCI NA.6.7: the net section, two chords above (h_ro) and below (h_ru) the
// opening (its centroid, I and W by Steiner's rule); its values stay in the data object for the print.
void net_section(TAVO52_DATA& d)
{
    const double b = d.b, h = d.h, h_ro = d.h_ro, h_ru = d.h_ru;
    d.flaeche_o = b * h_ro;
    d.flaeche_u = b * h_ru;
    const double area = d.flaeche_o + d.flaeche_u;
    const double c = kChordCentroidDivisor;
    d.z_s = (d.flaeche_u * (h - h_ru / c) + d.flaeche_o * h_ro / c) / area;
    d.z_o = d.z_s;
    d.z_u = h - d.z_s;
    d.i_nz = b * ((h_ro * h_ro * h_ro + h_ru * h_ru * h_ru) / kChordInertiaDivisor +
                  h_ro * (d.z_s - h_ro / c) * (d.z_s - h_ro / c) +
                  h_ru * (d.z_u - h_ru / c) * (d.z_u - h_ru / c));
    d.w_no = d.i_nz / d.z_s;
    d.w_nu = d.i_nz / d.z_u;
    d.w_o = b * h_ro * h_ro / kChordModulusDivisor;
    d.w_u = b * h_ru * h_ru / kChordModulusDivisor;
}

// DIN EN 1995-1-1/NA, NCI NA.6.7: what every load's stresses take from the section: the inverses of
// its area and moduli, each chord's share in the local moment V a/2, the inverses of the
// characteristic strengths, and whether the section can be checked at all.
struct ChordSection {
    double inv_area, inv_w_no, inv_w_nu, inv_w_o, inv_w_u;
    double chord_o, chord_u;  // local chord moment per kN of shear, kNm
    double inv_fm, inv_ft, inv_fc;
    bool ok;
};

ChordSection chord_section(const TAVO52_DATA& d, const GrainStrengths& k)
{
    const bool rectangular = d.typ_durchbruch != OPENING_CIRCULAR;
    const double area = d.flaeche_o + d.flaeche_u;
    ChordSection c;
    // Chords that meet or overlap (an opening without depth) are no net section.
    c.ok = !opening_without_depth(d.h, d.h_ro, d.h_ru) && positive_finite(area) && positive_finite(d.w_no) &&
           positive_finite(d.w_nu) &&
           (!rectangular || (positive_finite(d.w_o) && positive_finite(d.w_u)));
    c.inv_area = 1.0 / area;
    c.inv_w_no = 1.0 / d.w_no;
    c.inv_w_nu = 1.0 / d.w_nu;
    c.inv_w_o = rectangular ? 1.0 / d.w_o : 0.0;
    c.inv_w_u = rectangular ? 1.0 / d.w_u : 0.0;
    constexpr double kHalfLengthInM = 0.0005;  // a / 2 in m: each chord carries V over half the opening
    c.chord_o = rectangular ? kHalfLengthInM * d.a * d.h_ro / (d.h_ro + d.h_ru) : 0.0;
    c.chord_u = rectangular ? kHalfLengthInM * d.a * d.h_ru / (d.h_ro + d.h_ru) : 0.0;
    c.inv_fm = 1.0 / k.f_m;
    c.inv_ft = 1.0 / k.f_t;
    c.inv_fc = 1.0 / k.f_c;
    return c;
}

// DIN EN 1995-1-1, 2.4.1 (2.14): f_d = k_mod f_k / γ_M of a load class, 1 / (k_mod / γ_M) and whether
// they can be checked.
struct DesignStrengths {
    double gamma_m, ft0d, fc0d, fmd, inv_factor;
    bool ok;
};

DesignStrengths design_strengths(const GrainStrengths& k, bool section_ok, double gamma_m, double kmod)
{
    DesignStrengths s;
    s.gamma_m = gamma_m;
    const double factor = kmod / s.gamma_m;
    s.ft0d = factor * k.f_t;
    s.fc0d = factor * k.f_c;
    s.fmd = factor * k.f_m;
    // 1 / f_x,d = (gamma_M / k_mod) / f_x,k
    s.inv_factor = s.gamma_m / kmod;
    // A degenerate section or a strength that is not positive cannot be verified.
    s.ok = section_ok && positive_finite(s.fmd) && positive_finite(s.ft0d) && positive_finite(s.fc0d);
    return s;
}

// The forces a check at the opening takes: the mean of the edges, or one edge's own (|V_d| in v).
struct OpeningForces {
    double m, v, n;
};

OpeningForces forces_at(const LoadRow& load, int at)
{
    switch (at) {
    case FORCES_LEFT: return {load.m_l, std::fabs(load.v_l), load.n_l};
    case FORCES_RIGHT: return {load.m_r, std::fabs(load.v_r), load.n_r};
    default: return {(load.m_l + load.m_r) / 2.0, std::fabs(load.v_l + load.v_r) / 2.0, (load.n_l + load.n_r) / 2.0};
    }
}

// The described mean of the edges holds while V_d keeps its sign. Where it changes sign between the
// edges (a point load over the opening, zero shear inside it), the mean of V_d falls towards 0 while
// either edge carries its full shear: each edge is also checked with its own forces, and the largest
// utilisation governs (the mean on a tie, then the left edge). check(forces, row) fills the row.
template <class Row, class Check>
void governing_forces(const LoadRow& load, Row& row, Check&& check)
{
    check(forces_at(load, FORCES_MEAN), row);
    double etas[3] = {row.eta, 0.0, 0.0};
    int governs = FORCES_MEAN;
    if (shear_changes_sign(load)) {
        Row best = row;
        for (const int at : {FORCES_LEFT, FORCES_RIGHT}) {
            Row edge = row;
            check(forces_at(load, at), edge);
            etas[at] = edge.eta;
            if (edge.eta > best.eta) {
                best = edge;
                governs = at;
            }
        }
        row = best;
    }
    std::copy(etas, etas + 3, row.eta_at);
    row.forces_at = governs;
}

// DIN EN 1995-1-1/NA, NCI NA.6.7: σ = N / A ± M / W_n ± ΔM / W of a load at the section's upper and
// lower edge, with the forces taken. Rectangular: each chord carries V over half the opening
// length, shared by the chord heights; the local moments take the sign of the global one. Circular: none.
void chord_stresses(const OpeningForces& f, const ChordSection& c, BendingCheckRow& row)
{
    row.m = f.m;
    row.v = f.v;
    row.n = f.n;
    row.m_o = c.chord_o * row.v;
    row.m_u = c.chord_u * row.v;
    if (row.m < 0.0) {
        row.m_o = -row.m_o;
        row.m_u = -row.m_u;
    }
    row.sigma_n = 1000.0 * row.n * c.inv_area;
    row.sigma_m_o = -1e6 * row.m * c.inv_w_no;
    row.sigma_m_u = 1e6 * row.m * c.inv_w_nu;
    row.delta_sigma_o = -1e6 * row.m_o * c.inv_w_o;
    row.delta_sigma_u = 1e6 * row.m_u * c.inv_w_u;
    row.sigma_o = row.sigma_n + row.sigma_m_o + row.delta_sigma_o;
    row.sigma_u = row.sigma_n + row.sigma_m_u + row.delta_sigma_u;
}

// DIN EN 1995-1-1, 6.2.3 and 6.2.4: the interaction of bending and axial force at each edge. The
// axial force's own sign chooses it, for both chords alike: compression (6.19)/(6.20), tension
// (6.17)/(6.18). Neither term is negative, so an axial force never lowers a utilisation below
// |sigma_m,d| / f_m,d.
void edge_utilisations(const ChordSection& c, const DesignStrengths& s, BendingCheckRow& row)
{
    const double inv_factor = s.inv_factor;
    const double axial_c = row.sigma_n * inv_factor * c.inv_fc;
    const double compression = axial_c * axial_c;
    const double tension = row.sigma_n * inv_factor * c.inv_ft;
    const double inv_fmd = inv_factor * c.inv_fm;
    const double axial = bending_axial_is_compression(row.sigma_n) ? compression : tension;
    row.eta_o = std::fabs(row.sigma_m_o + row.delta_sigma_o) * inv_fmd + axial;
    row.eta_u = std::fabs(row.sigma_m_u + row.delta_sigma_u) * inv_fmd + axial;
    if (!s.ok) row.eta_o = row.eta_u = check_not_verifiable();
    if (!std::isfinite(row.eta_o)) row.eta_o = check_not_verifiable();
    if (!std::isfinite(row.eta_u)) row.eta_u = check_not_verifiable();
    row.eta = std::max(row.eta_o, row.eta_u);
}

}  // namespace

// DIN EN 1995-1-1/NA, NCI NA.6.7: the bending check beside the opening, when it is switched on.
int TAVO52_DATA::cal_Biegung()
{
    ++n_nachweise;
    if (biegung == 0) return 1;
    return check_bending_at_opening();
}

// DIN EN 1995-1-1/NA, NCI NA.6.7: the shear check of the reduced section, when it is switched on.
int TAVO52_DATA::cal_Schub()
{
    ++n_nachweise;
    if (schub == 0) return 1;
    return check_shear_reduced_section();
}

// DIN EN 1995-1-1, 6.2.3 and 6.2.4: bending with axial tension or compression in the residual chords
// beside the opening, η = |σ_m| / f_m,d + σ_N / f_t,0,d, or + (σ_N / f_c,0,d)² when σ_N < 0.
int TAVO52_DATA::check_bending_at_opening()
{
    const GrainStrengths k = bending_strengths(*this);
    fmk = k.f_m;
    fc0k = k.f_c;
    eta_biegung = -1.0;
    net_section(*this);
    const ChordSection section = chord_section(*this, k);
    const double gamma_normal = material_gamma_m(holzart, holzguete, 0);
    const double gamma_accidental = material_gamma_m(holzart, holzguete, 1);
    auto strengths_of = [&](double kmod, int kled) {
        return design_strengths(k, section.ok, class_gamma_m(kled, gamma_normal, gamma_accidental), kmod);
    };
    check_rows(lasten, zeilen_biegung, strengths_of,
               [&](const LoadRow& load, BendingCheckRow& row, const DesignStrengths& s) {
                   // Every field of the row: the strengths here, the forces, stresses and
                   // utilisations in the two calls below.
                   row.ft0d = s.ft0d;
                   row.fc0d = s.fc0d;
                   row.fmd = s.fmd;
                   governing_forces(load, row, [&](const OpeningForces& f, BendingCheckRow& r) {
                       chord_stresses(f, section, r);
                       edge_utilisations(section, s, r);
                   });
                   eta_biegung = std::max(eta_biegung, row.eta);
               });
    return 0;
}

// DIN EN 1995-1-1, 6.1.7 (k_cr) and /NA, NCI NA.6.7 (κ_max): shear stress κ_max · 1.5 V / (k_cr b h_ef)
// in the residual section beside the opening against f_v,d, κ_max no lower than 1.
int TAVO52_DATA::check_shear_reduced_section()
{

    double f_m = 0, f_t = 0, f_c = 0, f_v = 0, f_c90 = 0, kh_local = 1.0;
    get_strengths(holzart, holzguete, 1, 6, b, h, &f_m, &f_t, &f_c, &f_v, &f_c90, &kh_local);
    f_v *= 0.001;
    k_cr = get_fvk_kcr(holzart, holzguete, b, h);

    eta_schub = -1.0;
    h_ef = h_ro + h_ru;
    fvk = f_v;
    a_ef = k_cr * h_ef * b;
    const double h_d = h - h_ro - h_ru;
    kappa_max_fit = shear_kappa_max(a, h, h_d);
    kappa_max = kappa_max_taken(kappa_max_fit);

    // The helper's 1 for h <= 0.001 hides a beam without depth; such a section is not verifiable.
    const bool no_depth = opening_without_depth(h, h_ro, h_ru);
    const bool section_ok = h > 0.001 && !no_depth && positive_finite(a_ef) && positive_finite(kappa_max);
    const bool circular = typ_durchbruch == OPENING_CIRCULAR;
    const double gamma_normal = material_gamma_m(holzart, holzguete, 0);
    const double gamma_accidental = material_gamma_m(holzart, holzguete, 1);

    constexpr double kPeakShear = kPeakShearFactor * 1000.0;  // 1.5 V/A of a rectangle, kN -> N
    // An opening without depth leaves no reduced section: no stress is formed from an h_ef it does not have.
    const double no_stress = no_depth ? std::numeric_limits<double>::quiet_NaN() : 1.0;
    const double tau_factor = no_stress * kPeakShear * kappa_max / a_ef;  // raised by kappa_max
    const double tau_factor_circle = no_stress * kPeakShear * (schub_kappa_kreis == 1 ? kappa_max : 1.0) / a_ef;

    // f_v,d of a load class, its inverse and whether it can be checked.
    struct Strength {
        double gamma_m, fvd, inv_fvd;
        bool ok;
    };
    auto strength_of = [&](double kmod, int kled) {
        Strength s;
        s.gamma_m = class_gamma_m(kled, gamma_normal, gamma_accidental);
        s.fvd = kmod * fvk / s.gamma_m;
        s.inv_fvd = 1.0 / s.fvd;
        s.ok = section_ok && positive_finite(s.fvd);
        return s;
    };

    // The loop writes every field of the row.
    check_rows(lasten, zeilen_schub, strength_of, [&](const LoadRow& load, ShearCheckRow& row, const Strength& s) {
        row.fvd = s.fvd;
        const bool ok = s.ok;
        if (!circular) {
            row.v_l = std::fabs(load.v_l);
            row.v_r = std::fabs(load.v_r);
            row.tau_l = tau_factor * row.v_l;
            row.tau_r = tau_factor * row.v_r;
            row.eta_l = ok ? check_eta_or_fail(row.tau_l * s.inv_fvd) : check_not_verifiable();
            row.eta_r = ok ? check_eta_or_fail(row.tau_r * s.inv_fvd) : check_not_verifiable();
            row.eta = std::max(row.eta_l, row.eta_r);
            row.eta_at[FORCES_MEAN] = row.eta_at[FORCES_LEFT] = row.eta_at[FORCES_RIGHT] = 0.0;
            row.forces_at = FORCES_MEAN;
        } else {
            // At the centre of the circle; kappa_max only when the switch asks for it.
            governing_forces(load, row, [&](const OpeningForces& f, ShearCheckRow& r) {
                r.v_l = r.v_r = f.v;
                r.tau_l = r.tau_r = tau_factor_circle * r.v_l;
                r.eta = r.eta_r = ok ? check_eta_or_fail(r.tau_l / r.fvd) : check_not_verifiable();
                r.eta_l = 0.0;
            });
        }
        eta_schub = std::max(eta_schub, row.eta);
    });
    return 0;
}
