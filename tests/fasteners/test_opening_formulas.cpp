/*
 * Checks the opening and glued-rod formulas against values worked by hand, with each trace kept
 * beside its case. Many of the functions return -1.0 for input outside their range, such as an
 * unknown shape code, a divisor at or below 0.001, or a non-positive factor. The tests pin both
 * sides of each such bound. The last test ties the printed F_t,V formula and its value to one
 * OpeningShearFormula record, so changing that record's numbers must move the text and the value
 * together.
 */
#include "materials/formula_helpers.h"
#include "fasteners/opening_formulas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(OpeningFormulas, BondStrengthPiecesMeetAtTheirJunctions)
{
    // The cases sit on both sides of each junction, 250 and 1000, so a jump between pieces larger
    // than 1e-12 would fail.
    struct Case { double l_ad, expect; };
    const Case cases[] = {
        {0, 4.0}, {250, 4.0},                 // constant part
        {250.0001, 5.25 - 0.005 * 250.0001},  // 4.0 - 5e-7: continuous at 250
        {300, 3.75},                          // 5.25 - 1.5
        {500, 2.75},                          // 5.25 - 2.5 (still the middle piece)
        {800, 2.3},                           // 3.5 - 1.2
        {999.9, 3.5 - 0.0015 * 999.9},        // 2.00015
        {1000, 2.0}, {2000, 2.0},
    };
    // Streaming l_ad names the length that failed.
    for (const Case& c : cases) EXPECT_NEAR(glued_rod_fk1k(c.l_ad), c.expect, 1e-12) << c.l_ad;
}

// EN 1993-1-8, Table 3.4: a threaded rod carries k_2 = 0.9 of f_ub A_s; a reinforcing bar its whole f A.
TEST(OpeningFormulas, RodTensionTakesK2OfAThreadedRodOnly)
{
    // bar 0 is a threaded rod, which gets k_2 = 0.9; bar 1 is a reinforcing bar, which gets none.
    // A gamma_M2 of zero or below gives -1.0 for either kind.
    struct Case { const char* what; double f, a_s, gamma_m2; int bar; double expect; };
    const Case cases[] = {
        {"M12 4.6", 400, 84.3, 1.25, 0, 24278.4},                    // 0.9 * 33720 / 1.25
        {"M12 4.6, accidental", 400, 84.3, 1.15, 0, 26389.565217},  // 0.9 * 33720 / 1.15
        {"B500 d 12", 500, 113.097336, 1.25, 1, 45238.9344},         // 500 * 113.097336 / 1.25, no k_2
        {"no gamma_M2", 400, 84.3, 0.0, 0, -1.0},
        {"negative gamma_M2", 400, 84.3, -1.25, 1, -1.0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(glued_rod_tension_resist(c.f, c.a_s, c.gamma_m2, c.bar), c.expect, 1e-6) << c.what;
}

TEST(OpeningFormulas, LengthAndResidualDepthForBothShapes)
{
    // rect: 0.5 (100 + 240) = 170; circ: 0.353*100 + 120 = 155.3
    EXPECT_DOUBLE_EQ(durchbruch_lt90(0, 100, 240), 170.0);
    EXPECT_NEAR(durchbruch_lt90(1, 100, 240), 155.3, 1e-12);
    // Shape codes other than 0 (rectangle) and 1 (circle) give the -1.0 sentinel, for the length
    // here and for the depth below.
    EXPECT_EQ(durchbruch_lt90(2, 100, 240), -1.0);
    EXPECT_EQ(durchbruch_lt90(-1, 100, 240), -1.0);
    // rect: min(70, 80) = 70; circ: 70 + 0.15*100 = 85
    EXPECT_DOUBLE_EQ(durchbruch_hr(0, 70, 80, 100), 70.0);
    // The depths are passed as 80, 70, the reverse of the rectangle case, so the circle is checked
    // to take the smaller one, 70, and not the first one.
    EXPECT_NEAR(durchbruch_hr(1, 80, 70, 100), 85.0, 1e-12);
    EXPECT_EQ(durchbruch_hr(2, 70, 80, 100), -1.0);
}

TEST(OpeningFormulas, Kt90AndTheStrictBound)
{
    // The traces show k_t,90 = sqrt(450 / h) capped at 1. At 300 the root is above 1, so the
    // result is 1.0.
    EXPECT_DOUBLE_EQ(durchbruch_kt90(450), 1.0);
    EXPECT_DOUBLE_EQ(durchbruch_kt90(1800), 0.5);          // sqrt(0.25)
    EXPECT_NEAR(durchbruch_kt90(600), 0.8660254, 1e-7);    // sqrt(0.75)
    EXPECT_DOUBLE_EQ(durchbruch_kt90(300), 1.0);
    // The bound is strict: 0.001 is rejected, while 0.0011 returns exactly 1.0 (tolerance 0).
    EXPECT_EQ(durchbruch_kt90(0.001), -1.0);               // the bound itself is too small
    EXPECT_NEAR(durchbruch_kt90(0.0011), 1.0, 0);
}

TEST(OpeningFormulas, TensionForcesAndSentinels)
{
    // V 10, h_d 100, h 240: 10*100/960*(3 - 10000/57600) = 2.944155
    EXPECT_NEAR(durchbruch_FtV(10, 100, 240), 2.944155, 1e-6);
    // A zero-depth opening carries no force. At h_d = h the bracket is 3 - 1 = 2, which gives V/2.
    EXPECT_DOUBLE_EQ(durchbruch_FtV(10, 0, 240), 0.0);
    EXPECT_DOUBLE_EQ(durchbruch_FtV(10, 240, 240), 5.0);    // V/4 * 2 = V/2
    EXPECT_EQ(durchbruch_FtV(10, 100, 0.001), -1.0);
    // 0.008 * 5000 / 70 = 0.571429
    EXPECT_NEAR(durchbruch_FtM(5000, 70), 0.5714286, 1e-7);
    EXPECT_EQ(durchbruch_FtM(5000, 0.001), -1.0);
    // Just past the bound, the plain formula applies with no clamping.
    EXPECT_NEAR(durchbruch_FtM(5000, 0.0011), 0.008 * 5000 / 0.0011, 1e-6);
}

TEST(OpeningFormulas, ResistanceNeedsItsLengthsAboveTheBoundAndItsStrengthAndFactorPositive)
{
    // 0.5 * 170 * 120 * 1 * 0.346154 = 3530.77
    EXPECT_NEAR(durchbruch_Ft90_resist(170, 120, 1, 0.5 * 0.9 / 1.3), 3530.769, 1e-3);
    // ok is a set of valid arguments. Each loop spoils one slot of a copy and expects -1.0.
    const double ok[4] = {170, 120, 1, 0.35};
    const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
    // l_t,90 and b are lengths: 0.001 mm or less is no length.
    for (int i = 0; i < 2; ++i) {
        // Slots 0 and 1 are lengths, so anything at or below 0.001 must be rejected.
        for (double bad : {0.0, 0.001, -5.0}) {
            double a[4] = {ok[0], ok[1], ok[2], ok[3]};
            a[i] = bad;
            EXPECT_EQ(durchbruch_Ft90_resist(a[0], a[1], a[2], a[3]), -1.0) << i << " " << bad;
        }
    }
    // k_t,90 is a factor and f_t,90,d a strength: any positive finite number is one, however small.
    for (int i = 2; i < 4; ++i) {
        // Slots 2 and 3 reject zero, negatives, infinity and NaN, yet a value as small as 0.001
        // must still give a result.
        for (double bad : {0.0, -5.0, -0.001, inf, nan}) {
            double a[4] = {ok[0], ok[1], ok[2], ok[3]};
            a[i] = bad;
            EXPECT_EQ(durchbruch_Ft90_resist(a[0], a[1], a[2], a[3]), -1.0) << i << " " << bad;
        }
        double a[4] = {ok[0], ok[1], ok[2], ok[3]};
        a[i] = 0.001;
        // 0.5 * 170 * 120 * (1 * 0.001 | 0.001 * 0.35) = 10.2 | 3.57
        EXPECT_NEAR(durchbruch_Ft90_resist(a[0], a[1], a[2], a[3]), i == 2 ? 3.57 : 10.2, 1e-9) << i;
    }
    // The least free k_mod: GL24h 160/600, opening 200 x 90, k_mod 0.001 and γ_M 1.3 (NCI NA.6.7):
    // f_t,90,d = 0.5 * 0.001 / 1.3 = 3.846154e-4 N/mm², l_t,90 = 0.5 (90 + 600) = 345, k_t,90 = (450/600)^0.5
    // = 0.8660254; R = 0.5 * 345 * 160 * 0.8660254 * 3.846154e-4 = 23902.30 * 3.846154e-4 = 9.19319 N.
    EXPECT_NEAR(durchbruch_Ft90_resist(345, 160, durchbruch_kt90(600), 0.5 * 0.001 / 1.3), 9.19319, 1e-5);
    // Halving k_mod halves the resistance: R is linear in f_t,90,d.
    EXPECT_NEAR(durchbruch_Ft90_resist(345, 160, durchbruch_kt90(600), 0.5 * 0.0005 / 1.3), 9.19319 / 2, 1e-5);
}

TEST(OpeningFormulas, ShearConcentration)
{
    // A second argument at or below 0.001 gives 1.0, not the -1.0 sentinel.
    EXPECT_EQ(durchbruch_kappa_max(100, 0, 50), 1.0);
    EXPECT_EQ(durchbruch_kappa_max(100, 0.001, 50), 1.0);
    EXPECT_NEAR(durchbruch_kappa_max(0, 240, 240), 1.84, 1e-12);
    // 1.84 * (1 + 120/240) * (100/240)^0.2 = 2.76 * 0.83895 = 2.31550
    EXPECT_NEAR(durchbruch_kappa_max(120, 240, 100), 2.76 * std::pow(100.0 / 240.0, 0.2), 1e-12);
}

TEST(FormulaHelpers, RatioFactorAndSpreadValue)
{
    EXPECT_DOUBLE_EQ(ratio_factor_min20(0, 10, 30), 0.5);
    EXPECT_NEAR(ratio_factor_min20(1, 10, 30), 1.0 / 3.0, 1e-15);
    EXPECT_DOUBLE_EQ(ratio_factor_min20(1, 10, 15), 0.5);
    EXPECT_DOUBLE_EQ(ratio_factor_min20(1, 35, 30), 1.0);
    EXPECT_DOUBLE_EQ(ratio_factor_min20(0, 25, 30), 1.0);
    // capped: min(10 + 25/(2*1), 20) = 20; uncapped: 10 + (25 + 5*2*3)/(2*1) = 37.5
    EXPECT_DOUBLE_EQ(capped_spread_value(1, 10, 15, 25, 2, 3, 1), 20.0);
    EXPECT_DOUBLE_EQ(capped_spread_value(0, 10, 15, 25, 2, 3, 1), 37.5);
    // Below the cap, 10 + 5 / 2 = 12.5 comes out unchanged.
    EXPECT_DOUBLE_EQ(capped_spread_value(1, 10, 15, 5, 2, 3, 1), 12.5);
}

// F_t,V's printed formula and its value come from one record of its numbers: under other numbers the
// formula names them and the value follows them. h_d = 100, h = 240, V = 10:
// 4 and 3: 10 * 100 / 960 * (3 - 100²/240²) = 1.0416667 * 2.8263889 = 2.9441551;
// 5 and 2.5: 10 * 100 / 1200 * (2.5 - 0.1736111) = 0.8333333 * 2.3263889 = 1.9386574.
TEST(OpeningFormulas, ShearTensionFormulaAndValueTakeTheSameNumbers)
{
    struct Case {
        OpeningShearFormula f;
        const char* depth;
        const char* formula;
        double value;
    };
    // kOpeningShear holds the numbers 4 and 3. The braced record supplies 5 and 2.5 in their
    // place.
    const Case cases[] = {
        {kOpeningShear, "h_d", u8"F_tV,d = |V_d| h_d / (4 h) (3 - h_d² / h²)", 2.9441551},
        {kOpeningShear, "h_d,V", u8"F_tV,d = |V_d| h_d,V / (4 h) (3 - h_d,V² / h²)", 2.9441551},
        {{5.0L, 2.5L}, "h_d", u8"F_tV,d = |V_d| h_d / (5 h) (2.5 - h_d² / h²)", 1.9386574},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.formula);
        // The depth string renames the symbol in the text only; both h_d cases give the same
        // value.
        EXPECT_EQ(durchbruch_FtV_formula(c.depth, c.f), c.formula);
        // This overload takes the depths first and V last, the reverse of the three-argument call
        // checked below.
        EXPECT_NEAR(durchbruch_FtV(durchbruch_FtV_terms(100, 240, c.f), 10), c.value, 1e-7);
    }
    EXPECT_NEAR(durchbruch_FtV(10, 100, 240), 2.9441551, 1e-7);
}
