#pragma once
#include <cmath>
#include <string>

// Design quantities of openings in timber beams and the bond strength of glued-in rods
// (DIN EN 1995-1-1/NA, NCI NA.6.7 and NA.11.2). Every function is pure; -1 (1 for
// durchbruch_kappa_max) marks an input for which the formula is not defined. Callers must
// treat that sentinel as "not verifiable", never as a number that can pass a check.

// Shape codes of an opening.
enum { OPENING_RECTANGULAR = 0, OPENING_CIRCULAR = 1 };

// Each formula below that the print states stands in one record of its numbers: the computation takes
// them from it and the print writes its text from it (the *_formula functions, UTF-8, symbols written
// "h_d"), so that a number changed here changes both.

// DIN EN 1995-1-1/NA, Table NA.12: f_k1,k of a glued-in rod by its anchorage length l_ad, in pieces:
// `short_f` up to `short_l`, a - b l_ad up to `middle_l`, c - e l_ad below `long_l`, `long_f` beyond.
struct GluedRodBondFormula {
    long double short_l = 250.0L, short_f = 4.0L;
    long double middle_l = 500.0L, middle_a = 5.25L, middle_b = 0.005L;
    long double long_l = 1000.0L, long_a = 3.5L, long_b = 0.0015L, long_f = 2.0L;
};
constexpr GluedRodBondFormula kGluedRodBond{};
double glued_rod_fk1k(double l_ad);
// The row of the table that l_ad falls in: its formula and range ("f_k1,k = 5.25 - 0.005 l_ad", "250 mm <
// l_ad ≤ 500 mm"); a constant row has no formula but its value ("f_k1,k = 4"), in N/mm².
struct BondRowText {
    std::string formula, range;
    bool constant = false;
};
BondRowText glued_rod_fk1k_row(double l_ad, const GluedRodBondFormula& f = kGluedRodBond);

// NA.6.7 (NA.93): κ_max = 1.84 (1 + a/h) (h_d/h)^0.2; formed in extended precision.
struct PeakShearFormula {
    long double factor = 1.84L;
    long double exponent = 0.2L;
};
constexpr PeakShearFormula kPeakShear{};
constexpr long double kKappaMaxFactor = kPeakShear.factor;
// "κ_max = 1.84 (1 + a/h) (h_d/h)^0.2" (the power written "^").
std::string durchbruch_kappa_max_formula(const PeakShearFormula& f = kPeakShear);

// NA.6.7 (NA.91): l_t,90 = 0.5 (h_d + h) of a rectangular opening, 0.353 h_d + 0.5 h of a round one.
struct TensionZoneFormula {
    long double rectangular = 0.5L;
    long double round_depth = 0.353L, round_height = 0.5L;
};
constexpr TensionZoneFormula kTensionZone{};
// "0.5 (h_d + h)" or "0.353 h_d + 0.5 h"; empty for a code that is no shape.
std::string durchbruch_lt90_formula(int shape, const TensionZoneFormula& f = kTensionZone);

// NA.6.7 (NA.92): k_t,90 = min{1; (450 mm / h)^0.5}.
struct DepthFactorFormula {
    long double reference_depth = 450.0L;   // mm
    long double exponent = 0.5L;
};
constexpr DepthFactorFormula kDepthFactor{};
// "min{1; (450 mm / h)^0.5}"
std::string durchbruch_kt90_formula(const DepthFactorFormula& f = kDepthFactor);

// NA.6.7 (NA.88): the resistance F_t,90,R = 0.5 l_t,90 b k_t,90 f_t,90,d.
constexpr long double kOpeningResistanceFactor = 0.5L;
// "0.5 l_t,90 b k_t,90 f_t,90,d"
std::string durchbruch_Ft90_resist_formula();
// NA.6.7: the crack lines of a round opening lie 0.15 h_d inside its outline, and so 1 - 0.15 = 0.85 h_d
// from its far side; h_r of a round opening is min(h_ro, h_ru) + 0.15 h_d.
constexpr long double kCrackLineInset = 0.15L;
constexpr double kCrackLineFarSide = static_cast<double>(1.0L - kCrackLineInset);
// NCI NA.6.8.4: l_ad ≥ max(0.5 d_r², 10 d_r) for glued-in rods, at least 4 d for fully threaded
// screws, on both sides of each crack line.
constexpr double kRodAnchorageDiameters = 10.0;
constexpr double kRodAnchorageSquare = 0.5;   // 1/mm
constexpr double kScrewEmbedmentDiameters = 4.0;
// NCI NA.6.8.4: f_k2,k of the glue line of glued-on plates, N/mm².
constexpr double kPlateGlueLineStrength = 0.75;

// EN 1993-1-8, Table 3.4: k_2 of a threaded rod's tension resistance (0.63 for countersunk bolts,
// which a glued-in rod never is).
constexpr double kThreadedRodTensionK2 = 0.9;

// Factor on f A of one glued-in rod's tension resistance: k_2 for a threaded rod; 1 for a
// reinforcing bar, whose f_yk A / γ_M2 stays below EN 1992-1-1's f_yk A / γ_S with γ_S 1.15.
inline double glued_rod_tension_factor(int reinforcing_bar) { return reinforcing_bar ? 1.0 : kThreadedRodTensionK2; }

// EN 1993-1-8, Table 3.4: tension resistance of one glued-in rod, F_t,Rd = k_2 f_ub A_s / γ_M2
// (a reinforcing bar f A / γ_M2), in N for f in N/mm² and A_s in mm²; -1 when γ_M2 is not positive.
double glued_rod_tension_resist(double f, double a_s, double gamma_m2, int reinforcing_bar);
double durchbruch_lt90(int shape, double h_d, double h);
double durchbruch_hr(int shape, double h_ro, double h_ru, double h_d);
double durchbruch_kt90(double h);
double durchbruch_kappa_max(double a, double h, double h_d);

// The three formulas below run for every load of a position. They live here, each split into the
// part that depends only on the opening (formed once) and the part that depends on the load, so
// that a check's loop forms the first once and fuses the second with its own arithmetic. Both
// parts keep the operations and their order in extended precision.

// Lengths of 0.001 mm or less count as "no length"; the bound itself is too small. Only lengths: a
// strength or a factor is tested as one (opening_value_positive), since the least free k_mod (0.001)
// gives a design strength far below 0.001 N/mm² that is still one.
inline bool opening_length_too_small(double x) { return x <= 0.001; }
// A strength or factor that enters a resistance: any positive finite number is one.
inline bool opening_value_positive(double x) { return x > 0.0 && std::isfinite(x); }

// NA.6.7 (NA.89): F_t,V = V h_d / (4 h) (3 - h_d^2/h^2), its two numbers: the check computes with
// them and the print writes its formula from them (durchbruch_FtV_formula).
struct OpeningShearFormula {
    long double height_factor = 4.0L;   // 4 h
    long double shape_term = 3.0L;      // 3 - h_d^2/h^2
};
constexpr OpeningShearFormula kOpeningShear{};

// F_t,V at one opening: h_d, 4 h and 3 - h_d^2/h^2; undefined when h is too small.
struct OpeningShearTerms {
    bool defined = false;
    long double h_d = 0, four_h = 0, shape = 0;
};

inline OpeningShearTerms durchbruch_FtV_terms(double h_d, double h, const OpeningShearFormula& f = kOpeningShear)
{
    OpeningShearTerms t;
    t.defined = !opening_length_too_small(h);
    const long double hd = h_d, hh = h;
    t.h_d = hd;
    t.four_h = f.height_factor * hh;
    t.shape = f.shape_term - hd * hd / (hh * hh);
    return t;
}

// NA.6.7: a round opening enters F_t,V with h_d,V = 0.7 h_d, a rectangular one with h_d.
constexpr double kRoundOpeningShearDepth = 0.7;

// The formula as a print writes it, from the numbers the computation takes, in UTF-8 with symbols
// written "h_d": "F_tV,d = |V_d| h_d / (4 h) (3 - h_d² / h²)"; `depth` names the depth it takes
// ("h_d,V" for a round opening's kRoundOpeningShearDepth h_d).
std::string durchbruch_FtV_formula(const std::string& depth, const OpeningShearFormula& f = kOpeningShear);

// NA.6.7 (NA.89): tension force from shear, F_t,V = V h_d/(4h) (3 - h_d^2/h^2)
inline double durchbruch_FtV(const OpeningShearTerms& t, double V)
{
    if (!t.defined) return -1.0;
    return static_cast<double>(static_cast<long double>(V) * t.h_d / t.four_h * t.shape);
}

inline double durchbruch_FtV(double V, double h_d, double h)
{
    return durchbruch_FtV(durchbruch_FtV_terms(h_d, h), V);
}

// NA.6.7 (NA.90): tension force from bending, F_t,M = 0.008 M / h_r; the print writes this factor.
constexpr long double kFtMFactor = 0.008L;

inline double durchbruch_FtM(double M, double h_r)
{
    if (opening_length_too_small(h_r)) return -1.0;
    return static_cast<double>(kFtMFactor * static_cast<long double>(M) / static_cast<long double>(h_r));
}

// The resistance at one opening: 0.5 l_t,90 b k_t,90; undefined when a length is too small or k_t,90 no
// positive number.
struct OpeningResistanceTerms {
    bool defined = false;
    long double base = 0;
};

inline OpeningResistanceTerms durchbruch_Ft90_resist_terms(double l_t90, double b, double k_t90)
{
    OpeningResistanceTerms t;
    t.defined = !opening_length_too_small(l_t90) && !opening_length_too_small(b) && opening_value_positive(k_t90);
    t.base = kOpeningResistanceFactor * l_t90 * static_cast<long double>(b) * k_t90;
    return t;
}

// NA.6.7 (NA.88): resistance 0.5 l_t,90 b k_t,90 f_t,90,d
inline double durchbruch_Ft90_resist(const OpeningResistanceTerms& t, double f_t90d)
{
    if (!t.defined || !opening_value_positive(f_t90d)) return -1.0;
    return static_cast<double>(t.base * f_t90d);
}

inline double durchbruch_Ft90_resist(double l_t90, double b, double k_t90, double f_t90d)
{
    return durchbruch_Ft90_resist(durchbruch_Ft90_resist_terms(l_t90, b, k_t90), f_t90d);
}
