#pragma once
// Axial load-carrying capacity of one fastener (withdrawal, head pull-through, steel tension,
// washer bearing) and the buckling of fully threaded screws.
#include "fasteners/connection_records.h"

#include <string>

// ETA-11/0190: the head-side thread of an ASSY fully threaded screw ends this far (mm) inside member 1,
// l_ef,1 = min(l_g + t_1 - l, t_1 - 10) / sin(alpha).
constexpr double kAssyHeadThreadAllowance = 10.0;

// DIN EN 1995-1-1 with the national annex and the screw approvals. p: length in the point-side
// member (mm); f_c90: compression strength under a washer (N/mm2). Returns R_ax,k in N (>= 0);
// a rule that stops returns 0 and leaves its code in result->message_code.
// The approvals' density factor of the withdrawal, (rho_k / 350)^0.8, as the capacities use it: its two
// numbers in one record, from which the print writes the formula.
struct DensityFactorFormula {
    double reference_density = 350.0;   // kg/m³
    double exponent = 0.8;
};
constexpr DensityFactorFormula kWithdrawalDensity{};
double withdrawal_density_factor(double rho_k);
// "k_ρ = (ρ_k / 350)^0.8" (UTF-8, the power written "^").
std::string withdrawal_density_factor_formula(const DensityFactorFormula& f = kWithdrawalDensity);

double axial_capacity_annex(ConnectionDescription description, double p, double f_c90, FastenerResult* result);
// The same under DIN 1052 (no national-annex set current). Reads rho_k_1/2 and k_mod from result.
double axial_capacity_din(ConnectionDescription description, double p, double f_c90, FastenerResult* result);
// Buckling block of a SPAX fully threaded screw (type 13); returns 0.
double screw_buckling_and_withdrawal(ConnectionDescription description, double p, FastenerResult* result);
int rope_effect_applies(int type, int resin_coated, int predrilled, int fitted_hole, int material_1, int material_2,
                        int shear_planes, int failure_mode);
