#include "annex_fixture.h"
#include "fasteners/beam_formulas.h"
#include "fasteners/group_effects.h"
#include "fasteners/slip_modulus.h"
#include "fasteners/strength_helpers.h"
#include "fasteners/timber_formulas.h"
#include "national_annex/nad_current.h"
#include "product_rows.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {
const double kDeg = 0.017453292519944444;
}

TEST(GroupEffects, EffectiveFastenerCountFoldsTheAngle)
{
    CurrentAnnex annex(1);
    // 12^0.9 (30 / 65)^(1/4) = 9.3596 * 0.82424 = 7.7146
    EXPECT_NEAR(effective_fastener_count(5, 12, 30, 0), 7.7146, 1e-3);
    EXPECT_DOUBLE_EQ(effective_fastener_count(5, 12, 30, 90), 12.0);
    EXPECT_DOUBLE_EQ(effective_fastener_count(5, 12, 30, 270), 12.0);
    EXPECT_DOUBLE_EQ(effective_fastener_count(5, 1, 30, 0), 1.0);
}

TEST(GroupEffects, NailExponentBranches)
{
    CurrentAnnex annex(1);
    // a1 = 14 d: k = 0.85 + 0.15 * 4/4 = 1 -> n itself
    EXPECT_NEAR(effective_nail_count(4, 0, 10, 56, 0), 10.0, 1e-12);
    // a1 = 6 d pre-drilled: k = 0.5 + 0.2 * 2/3 = 0.63333; 10^0.63333 = 4.2987
    EXPECT_NEAR(effective_nail_count(4, 1, 10, 24, 0), std::pow(10.0, 0.5 + 0.2 * 2.0 / 3.0), 1e-12);
    EXPECT_NEAR(effective_nail_count(4, 1, 10, 24, 0), 4.2987, 1e-4);
    // a1 = 6 d not pre-drilled: k = 0.7 * 6/7 = 0.6
    EXPECT_NEAR(effective_nail_count(4, 0, 10, 24, 0), std::pow(10.0, 0.6), 1e-12);
}

TEST(GroupEffects, ConnectorCountAndTypeDispatch)
{
    {
        CurrentAnnex annex(1);
        // 2 + (1 - 12/20)(12 - 2) = 6
        EXPECT_DOUBLE_EQ(effective_connector_count(12, 0), 6.0);
        // Beyond 20 connectors the formula would go below 2 (n = 30: -12); it is held at 2.
        EXPECT_DOUBLE_EQ(effective_connector_count(30, 0), 2.0);
        // type 5 with d 8 takes the bolt rule, with d 6 the nail rule
        EXPECT_DOUBLE_EQ(effective_count_by_type(5, 8, 0, 12, 40, 0), effective_fastener_count(8, 12, 40, 0));
        EXPECT_DOUBLE_EQ(effective_count_by_type(5, 6, 0, 12, 40, 0), effective_nail_count(6, 0, 12, 40, 0));
        EXPECT_DOUBLE_EQ(effective_count_by_type(unknown_fastener_code(), 6, 0, 12, 40, 0), 12.0);
    }
    CurrentAnnex none(-1);
    EXPECT_DOUBLE_EQ(effective_connector_count(12, 0), 6.0);
    // DIN 1052: ((90 - 45) 6 + 45 * 12) / 90 = 9
    EXPECT_DOUBLE_EQ(effective_connector_count(12, 45), 9.0);
}

TEST(GroupEffects, BoltHolesDistancesAndBearing)
{
    const double holes[][2] = {{16, 18}, {15.99, 17.99}, {24, 26}, {25, 28}, {12, 13}};
    for (const auto& h : holes) EXPECT_DOUBLE_EQ(bolt_hole_diameter(h[0]), h[1]) << h[0];
    EXPECT_EQ(distance_check_4d(50, 10, 10), 1);
    EXPECT_EQ(distance_check_4d(49.9, 10, 10), 0);
    EXPECT_EQ(distance_check_4d_sum(10, 10, 20, 30), 1);
    double a1, a2, a3;
    // overhang 10: l + 30 + 10; overhang 40 (> 30): l + 60
    bearing_effective_areas(10, 40, 100, 50, 2, &a1, &a2, &a3);
    EXPECT_DOUBLE_EQ(a1, 2 * 140.0);
    EXPECT_DOUBLE_EQ(a2, 2 * 160.0);
    EXPECT_DOUBLE_EQ(a3, 2 * 110.0);
    // softwood, l1 >= 2h: k_c,90 1.25; A_ef = 100 (140 + 160) + 1 * 100 * 60 = 36000; 2.5 * 1.25 * 36000
    EXPECT_DOUBLE_EQ(support_bearing_force(0, 2.5, 400, 200, 10, 40, 100, 100, 3), 112500.0);
}

TEST(GroupEffects, DefaultScrewRecord)
{
    UserScrew s;
    std::memset(&s, 0, sizeof s);
    EXPECT_EQ(default_screw_record(45, &s), 0);
    EXPECT_EQ(s.flag, 1);
    EXPECT_EQ(s.valid, 0);
    EXPECT_EQ(default_screw_record(43, &s), 1);
    EXPECT_STREQ(s.name, "Assy                      ");
    EXPECT_EQ(s.head_kind, 6);
    EXPECT_EQ(s.family, 1);
    EXPECT_DOUBLE_EQ(s.washer_d, 28.0);
    EXPECT_EQ(default_screw_record(44, &s), 1);
    EXPECT_EQ(std::strlen(s.name), 26u);
    EXPECT_EQ(s.family, 3);
}

TEST(SlipModulus, DowelBetweenTimberMembers)
{
    UserMaterial user{};
    {
        CurrentAnnex annex(1);
        // C24 (350) and C30 (380): rho_m = 1.2 sqrt(133000) = 437.63; K = 437.63^1.5 * 10 / 23 = 3980.6
        const double rho = 1.2 * std::sqrt(350.0 * 380.0);
        EXPECT_NEAR(slip_modulus_k_ser(29, 0, 10, 0, 5, 40, 0, 7, 40, &user), std::pow(rho, 1.5) * 10 / 23, 1e-6);
        EXPECT_NEAR(slip_modulus_k_ser(29, 0, 10, 0, 5, 40, 0, 7, 40, &user), 3980.6, 0.5);
        // steel plate as member 1: member 2's density alone (1.2 * 380 = 456), doubled: 2 * 456^1.5 * 10 / 23
        EXPECT_NEAR(slip_modulus_k_ser(29, 0, 10, 12, 0, 5, 0, 7, 40, &user), 2 * std::pow(456.0, 1.5) * 10 / 23, 1e-6);
        // predrilled ASSY screw (14), d 8, C24 on both sides: rho_m = 1.2 * 350 = 420;
        // 420^1.5 = 8607.4; K = 8607.4 * 8 / 23 = 2993.9
        EXPECT_NEAR(slip_modulus_k_ser(14, 1, 8, 0, 5, 40, 0, 5, 40, &user), 2993.9, 0.1);
    }
    CurrentAnnex none(-1);
    // rho = sqrt(133000) = 364.69; 364.69^1.5 * 10 / 20 = 3482.2
    EXPECT_NEAR(slip_modulus_k_ser(29, 0, 10, 0, 5, 40, 0, 7, 40, &user), 3482.2, 0.5);
    // staple: 350^1.5 * 2^0.8 / 30 = 6547.9 * 1.7411 / 30 = 380.0
    EXPECT_NEAR(slip_modulus_k_ser(1, 0, 2, 0, 5, 40, 0, 5, 40, &user), std::pow(350.0, 1.5) * std::pow(2.0, 0.8) / 30, 1e-9);
    EXPECT_DOUBLE_EQ(slip_modulus_k_ser(unknown_fastener_code(), 0, 2, 0, 5, 40, 0, 5, 40, &user), 0.0);
}

TEST(SlipModulus, HoleAreas)
{
    {
        CurrentAnnex annex(1);
        EXPECT_DOUBLE_EQ(fastener_hole_area(0, 4, 0, 0, 0, 0, 50), 0.0);
        EXPECT_DOUBLE_EQ(fastener_hole_area(0, 4, 0, 0, 1, 0, 50), 200.0);
        EXPECT_DOUBLE_EQ(fastener_hole_area(1, 7, 0, 0, 0, 0, 10), 140.0);   // 2 d t
        EXPECT_DOUBLE_EQ(fastener_hole_area(30, 12, 0, 0, 0, 0, 50), 650.0);
        EXPECT_DOUBLE_EQ(fastener_hole_area(30, 12, 0, 0, 0, 1, 50), 600.0);
        // a SPAX screw (13) thicker than 6 mm takes its hole without predrilling: 8 * 50
        EXPECT_DOUBLE_EQ(fastener_hole_area(13, 8, 0, 0, 0, 0, 50), 400.0);
    }
    CurrentAnnex none(-1);
    EXPECT_DOUBLE_EQ(fastener_hole_area(0, 4, 0, 0, 1, 0, 50), 180.0);
}

TEST(StrengthHelpers, TableOfSmallFormulas)
{
    EXPECT_DOUBLE_EQ(section_reduction_factor(0, 60, 100, 200), 0.001);
    // mode 0, x 10: g = 180, l = 80, A = 14400, p = 520: 1 - 520 / (225 * 14400)
    EXPECT_DOUBLE_EQ(section_reduction_factor(0, 10, 100, 200), 1.0 - 520.0 / (225.0 * 14400.0));
    EXPECT_DOUBLE_EQ(section_reduction_factor(9, 10, 100, 200), 1.0);
    // d = 20 >= 20, d <= b: w = 7; c - 0.001 > d: 7 + 0.8 ((-20 * 0.8 * 2 + 25) / 1.6 + 20) = 19.5
    EXPECT_NEAR(layer_depth(0.8, 30, 40, 20, 2, 2), 19.5, 1e-12);
    // d = 0: 0.35 * 10 + 0.8 * 10 = 11.5
    EXPECT_NEAR(layer_depth(0.8, 10, 40, 0, 2, 2), 11.5, 1e-12);
    EXPECT_DOUBLE_EQ(unit_factor(), 1.0);
}

TEST(StrengthHelpers, AluminiumBoltBearing)
{
    double p1, e1, e2, p2, k1, ab;
    alu_bolt_min_distances(12, 0, &p1, &e1, &e2, &p2);   // d0 = 13
    EXPECT_NEAR(p1, 28.6, 1e-12);
    EXPECT_NEAR(e1, 15.6, 1e-12);
    EXPECT_NEAR(e2, 15.6, 1e-12);
    EXPECT_NEAR(p2, 31.2, 1e-12);
    // k1 = min(2.8 * 1.2 - 1.7, 1.4 * 2.4 - 1.7, 2.5) = 1.66, alpha_b = min(2.2/3 - 0.25, 0.4) = 0.4
    EXPECT_NEAR(alu_bearing_factor(12, 0, 270, &k1, &ab), 1.66 * 0.4 * 270, 1e-9);
    EXPECT_NEAR(k1, 1.66, 1e-12);
    EXPECT_NEAR(ab, 0.4, 1e-12);
    EXPECT_NEAR(alu_bearing_k1(12, 1), 1.66, 1e-12);
    EXPECT_NEAR(alu_bearing_capacity(12, 270, 0, 10, 0, nullptr, nullptr), 179.28 * 120, 1e-6);
}

TEST(StrengthHelpers, UserScrewSpacings)
{
    UserScrew s{};
    s.d = 6;
    s.spacing_variant = 2;
    double v[6];
    ASSERT_EQ(user_spax_spacings(s, 0, 0, 30 * kDeg, &v[0], &v[1], &v[2], &v[3], &v[4], &v[5]), 1);
    const double spax[6] = {30, 21, 72, 72, 30, 18};
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(v[i], spax[i], 1e-9) << i;
    ASSERT_EQ(user_assy_spacings(s, 0, 0, 30 * kDeg, &v[0], &v[1], &v[2], &v[3], &v[4], &v[5]), 1);
    const double assy[6] = {30, 15, 72, 30, 30, 18};
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(v[i], assy[i], 1e-9) << i;
    s.d = 4;
    ASSERT_EQ(user_spax_spacings(s, 0, 0, 30 * kDeg, nullptr, nullptr, nullptr, nullptr, &v[4], nullptr), 1);
    EXPECT_NEAR(v[4], 16.0, 1e-9);   // (3 + 2 sin 30) 4
    EXPECT_EQ(user_spax_spacings(s, 1, 0, 0, &v[0], &v[1], &v[2], &v[3], &v[4], &v[5]), 0);
    EXPECT_EQ(user_spax_spacings(s, 0, 4, 0, &v[0], &v[1], &v[2], &v[3], &v[4], &v[5]), 0);
    s.spacing_variant = 3;
    EXPECT_EQ(user_spax_spacings(s, 0, 0, 0, &v[0], &v[1], &v[2], &v[3], &v[4], &v[5]), 0);
}

TEST(StrengthHelpers, CrackFactorAndShearStrength)
{
    {
        CurrentAnnex none(-1);
        EXPECT_DOUBLE_EQ(crack_factor(0, 4.0), 1.0);
    }
    CurrentAnnex annex(1);
    annex.ec5.kcr_mode = 2;
    EXPECT_DOUBLE_EQ(crack_factor(0, 4.0), 0.5);
    EXPECT_DOUBLE_EQ(crack_factor(1, 4.0), 0.67);
    EXPECT_DOUBLE_EQ(crack_factor(2, 3.5), 2.5 / 3.5);
    EXPECT_DOUBLE_EQ(crack_factor(6, 3.5), 1.0);
    // German annex: solid softwood f_v,k 4.0 whatever the table, k_mod 0.8, gamma_M 1.3
    EXPECT_NEAR(design_shear_strength(0, 5, 6, 100, 0.8, 1.3), 4.0 * 0.8 / 1.3, 1e-12);
}

TEST(TimberFormulas, SmallFormulas)
{
    EXPECT_DOUBLE_EQ(connector_angle_factor(100, 0), 1.0);
    EXPECT_NEAR(connector_angle_factor(100, 90), 1.0 / 1.4, 1e-12);
    EXPECT_DOUBLE_EQ(buckling_beta_c(-10), 0.1);
    EXPECT_DOUBLE_EQ(buckling_beta_c(1), 0.2);
    EXPECT_DOUBLE_EQ(relative_slenderness_bending(24, 0), 0.0);
    EXPECT_DOUBLE_EQ(min_timber_thickness(2, 350), 14.0);
    // 13 * 6 - 30 = 48; 48 * 350 / 200 = 84 > 14 * 6
    EXPECT_DOUBLE_EQ(min_timber_thickness_splitting(6, 350), 84.0);
    EXPECT_DOUBLE_EQ(plasterboard_step_value(1.25, 5), 950.0);
    EXPECT_DOUBLE_EQ(plasterboard_step_value(1.26, 5), 680.0);
    EXPECT_DOUBLE_EQ(plasterboard_step_value(0.9, 5), 0.0);
    EXPECT_DOUBLE_EQ(plasterboard_step_value(0.9, 4), 800.0);
    // lambda_rel 1: k = 0.5 (1 + 0.2 * 0.7 + 1) = 1.07; k_c = 1 / (1.07 + sqrt(0.1449)) = 1 / 1.45066 = 0.68934
    const double k = buckling_instability_k(0.2, 1.0);
    EXPECT_NEAR(k, 1.07, 1e-12);
    EXPECT_NEAR(buckling_k_c_of_k(k, 1.0), 0.68934, 1e-5);
}

TEST(BeamFormulas, ContinuousBeamCoefficients)
{
    // w 1000: D = 1; uniform load q 2: end reaction E q D s = 0.4 * 2 * 5 (three spans), 0.375 * 2 * 5 (two)
    EXPECT_NEAR(continuous_beam_end_reaction(0, 15, 5, 0, 1000, 0, 0, 2, 2), 4.0, 1e-12);
    EXPECT_NEAR(continuous_beam_end_reaction(0, 14.99, 5, 0, 1000, 0, 0, 2, 2), 3.75, 1e-12);
    // varying part with G = 0.3663: D (q2 - q1) G s = 1 * 1 * 0.3663 * 5
    EXPECT_NEAR(continuous_beam_end_reaction(0, 15, 5, 0, 1000, 0, 0, 2, 3), 4.0 + 0.3663 * 5, 1e-12);
    EXPECT_NEAR(continuous_beam_inner_reaction(0, 15, 5, 0, 1000, 0, 0, 2, 2), 1.099 * 2 * 5, 1e-12);
}

TEST(BeamFormulas, PiecewiseAndNotchFormulas)
{
    EXPECT_DOUBLE_EQ(vibration_b_from_a(1.0), 120.0);
    EXPECT_DOUBLE_EQ(vibration_b_from_a(4.0), 50.0);
    EXPECT_DOUBLE_EQ(vibration_b_from_a(0.4), -1.0);
    EXPECT_DOUBLE_EQ(vibration_b_from_a(4.5), -1.0);
    EXPECT_NEAR(stepped_ratio_factor(0.199, 1), 0.912 + 0.09 * 0.199, 1e-12);   // 0.92991
    EXPECT_NEAR(stepped_ratio_factor(0.2, 1), 0.926, 1e-12);
    double a1, a2;
    const double fc = connection_tension_force(300, 90, 10, &a1);
    EXPECT_NEAR(notch_tension_force(300, 90, 10, &a2), 1.3 * fc, 1e-12);
    EXPECT_DOUBLE_EQ(a1, 0.3);
    EXPECT_DOUBLE_EQ(taper_factor_k_m_alpha_tension(24, 3.5, 0.5, 0), 1.0);
    EXPECT_DOUBLE_EQ(angle_strength_interaction(0, 24, 3, 4), 24.0);
    EXPECT_DOUBLE_EQ(angle_strength_interaction(0, 24, 0, 4), 0.0);
    EXPECT_DOUBLE_EQ(angle_interaction_factor(1, 0, 1, 0), 1e-7);
    // f1 = pi / (2 * 16) sqrt(1e6 / 100) = 0.098175 * 100
    EXPECT_NEAR(floor_natural_frequency(4, 1e6, 100), 3.14159265358979 / 32 * 100, 1e-9);
}

TEST(BeamFormulas, LateralBucklingFactor)
{
    CurrentAnnex annex(1);
    // The factor comes from the current set's block, as the accessor returns it.
    NadEc5Block* set_block = nad_part_ec5();
    ASSERT_NE(set_block, nullptr);
    const double saved = set_block->ltb_factor;
    set_block->ltb_factor = 1.4;
    // 10 x 20 cm: ratio 2 -> alpha 0.229; swapping the sides gives the same value
    const double k = lateral_buckling_k_crit(0, 10, 20, 24000, 6, 7.4e6, 0.46e6);
    EXPECT_DOUBLE_EQ(k, lateral_buckling_k_crit(0, 20, 10, 24000, 6, 7.4e6, 0.46e6));
    EXPECT_DOUBLE_EQ(lateral_buckling_k_crit(0, 0, 20, 24000, 6, 7.4e6, 0.46e6), 0.0);
    // By hand: s 0.1, L 0.2; I_z = 0.2e-3 / 12 = 1.6667e-5; W = 0.1 * 0.04 / 6 = 6.6667e-4;
    // I_tor = 0.229 * 0.2 * 1e-3 = 4.58e-5; lambda^2 = W f l / (pi sqrt(E I_z G I_tor))
    const double lam2 = 6.666666666666667e-4 * 24000 * 6 /
                        (3.14159265358979 * std::sqrt(7.4e6 * 1.6666666666666667e-5 * 0.46e6 * 4.58e-5));
    ASSERT_GT(lam2, 0.5625);
    ASSERT_LT(lam2, 1.96);
    EXPECT_NEAR(k, 1.56 - 0.75 * std::sqrt(lam2), 1e-9);
    // Glued-laminated timber multiplies the torsion constant by the annex factor.
    const double lam2_gl = lam2 / std::sqrt(1.4);
    const double k_gl = lateral_buckling_k_crit(1, 10, 20, 24000, 6, 7.4e6, 0.46e6);
    EXPECT_NEAR(k_gl, lam2_gl <= 0.5625 ? 1.0 : 1.56 - 0.75 * std::sqrt(lam2_gl), 1e-9);
    EXPECT_GT(k_gl, k);
    set_block->ltb_factor = saved;
}
