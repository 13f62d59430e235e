#include "fasteners/opening_formulas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {
bool too_small(double x) { return opening_length_too_small(x); }
}

namespace {

// A formula's number as its text writes it: "0.353", "450".
std::string number(long double v)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.6Lg", v);
    return buf;
}

}  // namespace

// DIN EN 1995-1-1/NA, NCI NA.11.2: characteristic bond strength f_k1,k of glued-in rods
double glued_rod_fk1k(double l_ad)
{
    const GluedRodBondFormula& f = kGluedRodBond;
    long double l = l_ad;
    if (l <= f.short_l) return static_cast<double>(f.short_f);
    if (l <= f.middle_l) return static_cast<double>(f.middle_a - f.middle_b * l);
    if (l < f.long_l) return static_cast<double>(f.long_a - f.long_b * l);
    return static_cast<double>(f.long_f);
}

BondRowText glued_rod_fk1k_row(double l_ad, const GluedRodBondFormula& f)
{
    BondRowText r;
    const long double l = l_ad;
    if (l <= f.short_l) {
        r.formula = "f_k1,k = " + number(f.short_f);
        r.range = u8"l_ad ≤ " + number(f.short_l) + " mm";
        r.constant = true;
    } else if (l <= f.middle_l) {
        r.formula = "f_k1,k = " + number(f.middle_a) + " - " + number(f.middle_b) + " l_ad";
        r.range = number(f.short_l) + u8" mm < l_ad ≤ " + number(f.middle_l) + " mm";
    } else if (l < f.long_l) {
        r.formula = "f_k1,k = " + number(f.long_a) + " - " + number(f.long_b) + " l_ad";
        r.range = number(f.middle_l) + " mm < l_ad < " + number(f.long_l) + " mm";
    } else {
        r.formula = "f_k1,k = " + number(f.long_f);
        r.range = u8"l_ad ≥ " + number(f.long_l) + " mm";
        r.constant = true;
    }
    return r;
}

std::string durchbruch_kappa_max_formula(const PeakShearFormula& f)
{
    return u8"κ_max = " + number(f.factor) + " (1 + a/h) (h_d/h)^" + number(f.exponent);
}

std::string durchbruch_lt90_formula(int shape, const TensionZoneFormula& f)
{
    if (shape == OPENING_RECTANGULAR) return number(f.rectangular) + " (h_d + h)";
    if (shape == OPENING_CIRCULAR) return number(f.round_depth) + " h_d + " + number(f.round_height) + " h";
    return std::string();
}

std::string durchbruch_kt90_formula(const DepthFactorFormula& f)
{
    return "min{1; (" + number(f.reference_depth) + " mm / h)^" + number(f.exponent) + "}";
}

std::string durchbruch_Ft90_resist_formula() { return number(kOpeningResistanceFactor) + " l_t,90 b k_t,90 f_t,90,d"; }

// EN 1993-1-8, Table 3.4: F_t,Rd = k_2 f_ub A_s / γ_M2 of a threaded rod
double glued_rod_tension_resist(double f, double a_s, double gamma_m2, int reinforcing_bar)
{
    if (!(gamma_m2 > 0.0)) return -1.0;
    return glued_rod_tension_factor(reinforcing_bar) * f * a_s / gamma_m2;
}

// NA.6.7 (NA.91): length l_t,90 over which tension perpendicular to grain acts
double durchbruch_lt90(int shape, double h_d, double h)
{
    long double hd = h_d, hh = h;
    const TensionZoneFormula& f = kTensionZone;
    if (shape == OPENING_RECTANGULAR) return static_cast<double>(f.rectangular * (hd + hh));
    if (shape == OPENING_CIRCULAR) return static_cast<double>(f.round_depth * hd + f.round_height * hh);
    return -1.0;
}

// NA.6.7: governing residual depth h_r beside the opening
double durchbruch_hr(int shape, double h_ro, double h_ru, double h_d)
{
    long double m = std::min<long double>(h_ro, h_ru);
    if (shape == OPENING_RECTANGULAR) return static_cast<double>(m);
    if (shape == OPENING_CIRCULAR) return static_cast<double>(m + kCrackLineInset * h_d);
    return -1.0;
}

// NA.6.7 (NA.92): k_t,90 = min(1, (450/h)^0.5)
double durchbruch_kt90(double h)
{
    if (too_small(h)) return -1.0;
    const DepthFactorFormula& f = kDepthFactor;
    long double q = f.reference_depth / static_cast<long double>(h);
    if (q > 1.0L) return 1.0;
    // The square root of the annex as the root itself: its last binary digit as ever.
    return static_cast<double>(f.exponent == 0.5L ? std::sqrt(q) : std::pow(q, f.exponent));
}

// NA.6.7 (NA.93): shear concentration factor kappa_max = 1.84 (1 + a/h) (h_d/h)^0.2
double durchbruch_kappa_max(double a, double h, double h_d)
{
    if (too_small(h)) return 1.0;
    long double hh = h;
    return static_cast<double>(kKappaMaxFactor * (1.0L + a / hh) * std::pow(static_cast<long double>(h_d) / hh, kPeakShear.exponent));
}

std::string durchbruch_FtV_formula(const std::string& depth, const OpeningShearFormula& f)
{
    return "F_tV,d = |V_d| " + depth + " / (" + number(f.height_factor) + " h) (" + number(f.shape_term) + " - " + depth +
           u8"² / h²)";
}
