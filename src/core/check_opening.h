// Steps of the opening check that the checks share: the reinforcement design of an opening
// (DIN EN 1995-1-1/NA, NCI NA.6.8.4) and the guard that keeps an undefined value out of a
// utilisation.
#pragma once

#include "core/tavo52_data.h"
#include "core/arrangement.h"
#include "core/verdict.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

// Bit 0 of the opening check's error word: the position holds no load.
enum { CHECK_ERR_NO_LOADS = 1 };

// A utilisation that cannot be verified: a formula helper's -1, a non-positive resistance or a
// non-finite value. Such a load fails its check, it never passes.
inline double check_not_verifiable() { return std::numeric_limits<double>::infinity(); }
// The utilisation as it stands when it is a finite number >= 0, otherwise check_not_verifiable().
inline double check_eta_or_fail(double eta)
{
    return (std::isfinite(eta) && eta >= 0.0) ? eta : check_not_verifiable();
}

// Stress area A_s (mm²) of one glued-in rod of diameter d_r and steel grade code `fest_gs`
// (1044: reinforcing bar, full section; otherwise the thread's stress area, ISO 898-1).
double rod_stress_area(double d_r, int fest_gs);

// Once per opening check before the loads: rods (verst_typ 1) and screws (verst_typ 2).
// Returns the screw design's result (0); plates need no preparation.
int reinforcement_prepare(TAVO52_DATA& d);

// DIN EN 1995-1-1, (6.17)-(6.20): the chords' bending takes the compression interaction when the
// axial stress itself is compressive, whatever the sign of the fibre's net stress.
inline bool bending_axial_is_compression(double sigma_n) { return sigma_n < 0.0; }

// DIN EN 1995-1-1/NA, NCI NA.6.7: the net section of the two chords by Steiner's rule. Each divisor once,
// for the check that evaluates the formulas and for the print that writes them.
constexpr double kChordCentroidDivisor = 2.0;   // a chord's centroid lies h/2 from its edge
constexpr double kChordInertiaDivisor = 12.0;   // a chord's own I = b h³ / 12
constexpr double kChordModulusDivisor = 6.0;    // a chord's W = b h² / 6

// Values of a load that depend on it only through its load-duration class and k_mod: γ_M, the
// design strengths and resistances. A position's loads fall into a few classes, so a check forms
// them once per class and run instead of once per load; a load whose k_mod is not its class's
// last one (a typed k_mod, class 8) forms them anew. One cache serves one run of one check.
template <class Values>
class LoadClassValues {
public:
    // make(kmod, kled) forms the values; it runs again only for a class or k_mod not seen last.
    template <class Make>
    const Values& get(int kled, double kmod, Make&& make)
    {
        if (kled < 0 || kled >= kClasses) {
            other_ = make(kmod, kled);
            return other_;
        }
        Slot& s = slots_[kled];
        std::uint64_t bits;
        std::memcpy(&bits, &kmod, sizeof bits);  // the exact k_mod, -0 and NaN included
        if (!s.valid || s.kmod_bits != bits) {
            s.values = make(kmod, kled);
            s.kmod_bits = bits;
            s.valid = true;
        }
        return s.values;
    }

private:
    static constexpr int kClasses = 9;  // load-duration classes 0 to 8
    struct Slot {
        bool valid = false;
        std::uint64_t kmod_bits = 0;
        Values values;
    };
    Slot slots_[kClasses];
    Values other_;
};

// What the utilisation of the reinforcement reads for every load, formed once per opening check
// after reinforcement_prepare(): the kind (verst_typ) and its load-independent values.
struct ReinforcementTerms {
    int kind = REINFORCEMENT_NONE;  // verst_typ; another kind leaves the edges' utilisation at 0
    // plates: f_t,k of the plates, f_k2,k of the glue line, a_r h_1 and a_r t_r (mm²)
    double ftk = 0, fk2k = 0, glue_area = 0, plate_area = 0;
    // rods: f_k1,k, l_ad, d_r, their count, k_2 of their steel (1 for a reinforcing bar), and γ_M2
    // and R_t,d of one rod per design situation (index 1: accidental)
    double fk1k = 0, l_ad = 0, d_r = 0, rods = 0, rod_k2 = 0;
    double gamma_m2[2] = {0, 0}, rt_d_rod[2] = {0, 0};
    // screws: R_ax,k of one screw (kN), its timber part and steel part F_t,k (0: none), their count
    double raxk = 0, rax_holz_k = 0, ftk_screw = 0, screws = 0;
};

ReinforcementTerms reinforcement_terms(const TAVO52_DATA& d);

// DIN EN 1995-1-1/NA, NCI NA.6.8.4 with EN 1993-1-1, 6.2.3: R_ax,d of one screw, each mechanism
// with its own factor, min(k_mod R_ax,Holz,k / γ_M, F_t,k / γ_M2) (the accidental γ_M2 for classes
// 6 and 7). *gamma_m2 is the γ_M2 used where the steel governs, else 0.
inline double screw_design_capacity(const ReinforcementTerms& t, double kmod, double gamma_m, int kled,
                                    double* gamma_m2)
{
    const double timber = t.rax_holz_k * kmod / gamma_m;
    *gamma_m2 = 0.0;
    if (!(t.ftk_screw > 0.0)) return timber;
    const double g2 = t.gamma_m2[kled_is_accidental(kled)];
    const double steel = t.ftk_screw / g2;
    if (!(steel < timber)) return timber;
    *gamma_m2 = g2;
    return steel;
}

// DIN EN 1995-1-1/NA, NCI NA.6.8.4: design values of the reinforcement, X_d = k_mod X_k / γ_M.
// The reinforcement's design strengths and capacities for a load's k_mod, γ_M and class, written
// into the row before its edges (plates f_t,d and f_k2,d; rods f_k1,d, R_ax,d, γ_M2 and R_t,d;
// screws R_ax,d). They are the same for every load of a class.
inline void reinforcement_load(const ReinforcementTerms& t, double kmod, double gamma_m, int kled,
                               OpeningCheckRow& row)
{
    switch (t.kind) {
    case REINFORCEMENT_PLATES:
        row.ftd = t.ftk * kmod / gamma_m;
        row.fk2d = t.fk2k * kmod / gamma_m;
        break;
    case REINFORCEMENT_RODS: {
        const int accidental = kled_is_accidental(kled);
        row.fk1d = t.fk1k * kmod / gamma_m;
        row.rax_d_rod = 0.00314159265359 * row.fk1d * t.l_ad * t.d_r;  // π d l_ad f_k1,d, kN
        row.gamma_m2 = t.gamma_m2[accidental];
        row.rt_d_rod = t.rt_d_rod[accidental];
        break;
    }
    case REINFORCEMENT_SCREWS:
        row.rax_d_screw = screw_design_capacity(t, kmod, gamma_m, kled, &row.gamma_m2);
        break;
    default:
        break;
    }
}

// DIN EN 1995-1-1/NA, NCI NA.6.8.4: k_k = 2 of the plates' tension, u = k_k σ_t,d / f_t,d.
constexpr double kPlateTensionFactorKk = 2.0;
// NCI NA.6.8.4: one plate on each face of the beam, so that each carries F_t,90,d / 2:
// τ_ef,d = F_t,90,d / (2 a_r h_1), σ_t,d = F_t,90,d / (2 a_r t_r).
constexpr double kPlateFaces = 2.0;
// EN 1995-1-1, 6.1.7: the peak shear stress of a rectangle, τ = 1.5 V / A.
constexpr double kPeakShearFactor = 1.5;
// DIN EN 1995-1-1/NA, NCI NA.6.7: κ_max raises the net section's shear stress. The annex's fit falls
// below 1 for a shallow opening (h_d/h below about 0.04), outside the range it was fitted to: the
// net section's own 1.5 V / A_ef is never lowered.
constexpr double kKappaMaxLeast = 1.0;
// κ_max as the check takes it from the fit: no lower than kKappaMaxLeast; a fit that is no positive
// number (an opening without depth) as it is, so that the section stays unverifiable.
inline double kappa_max_taken(double fit)
{
    return fit > 0.0 && std::isfinite(fit) ? std::max(fit, kKappaMaxLeast) : fit;
}
// Whether the bound, not the fit, gives κ_max.
inline bool kappa_max_bound_binds(double fit) { return fit > 0.0 && std::isfinite(fit) && fit < kKappaMaxLeast; }

// DIN EN 1995-1-1/NA, NCI NA.6.8.4: F_t,90 carried by the plates (τ_ef, σ_t), the rods (bond and
// steel) or the screws (R_ax,d).
// Utilisation of one edge of one load carried by the reinforcement; F_t90 in kN. Fills the
// reinforcement fields of the row for that edge.
inline double reinforcement_edge_eta(const ReinforcementTerms& t, double F, OpeningCheckRow& row, bool left)
{
    switch (t.kind) {
    case REINFORCEMENT_PLATES: {  // glued-on plates on the faces, F in kN -> N
        const double tau = 1000.0 * F / (kPlateFaces * t.glue_area);
        const double sigma = 1000.0 * F / (kPlateFaces * t.plate_area);
        double eta_tau = tau / row.fk2d;
        double eta_sigma = kPlateTensionFactorKk * sigma / row.ftd;
        if (!(row.ftd > 0.0) || !(row.fk2d > 0.0) || !(t.glue_area > 0.0) || !(t.plate_area > 0.0)) {
            eta_tau = eta_sigma = check_not_verifiable();
        }
        eta_tau = check_eta_or_fail(eta_tau);
        eta_sigma = check_eta_or_fail(eta_sigma);
        if (left) {
            row.tau_ef_l = tau; row.sigma_t_l = sigma;
            row.eta_tau_l = eta_tau; row.eta_sigma_l = eta_sigma;
        } else {
            row.tau_ef_r = tau; row.sigma_t_r = sigma;
            row.eta_tau_r = eta_tau; row.eta_sigma_r = eta_sigma;
        }
        return std::max(eta_tau, eta_sigma);
    }
    case REINFORCEMENT_RODS: {  // glued-in rods
        const double n = t.rods;
        double eta_bond = F / (n * row.rax_d_rod);
        double eta_steel = F / (n * row.rt_d_rod);
        if (!(n * row.rax_d_rod > 0.0)) eta_bond = check_not_verifiable();
        if (!(n * row.rt_d_rod > 0.0)) eta_steel = check_not_verifiable();
        eta_bond = check_eta_or_fail(eta_bond);
        eta_steel = check_eta_or_fail(eta_steel);
        if (left) { row.eta_bond_l = eta_bond; row.eta_steel_l = eta_steel; }
        else { row.eta_bond_r = eta_bond; row.eta_steel_r = eta_steel; }
        return std::max(eta_bond, eta_steel);
    }
    case REINFORCEMENT_SCREWS: {  // fully threaded screws
        if (!(row.rax_d_screw > kScrewNoCapacity)) return kCheckMark;  // no capacity: failed, as the rule prints it
        const double n = t.screws;
        if (!(n > 0.0)) return check_not_verifiable();
        return check_eta_or_fail(F / (n * row.rax_d_screw));
    }
    default:
        return 0.0;
    }
}
