// Bending in the chords beside an opening and shear in the reduced section.
#include "check_fixture.h"

#include <cmath>
#include <string>
#include <vector>

namespace {
// Section of the checkpoint beam: A_o = A_u = 8400, z_s = 120,
// I_nz = 120 * (2 * 70³/12 + 2 * 70 * 85²) = 128,240,000 mm⁴, W_no = W_nu = 1,068,666.7 mm³,
// W_o = W_u = 120 * 70² / 6 = 98,000 mm³.
// C24, h = 240 > 150: no size factor; f_m,d = 24 * 0.9 / 1.3 = 16.615385,
// f_t,0,d = 14.5 * 0.9 / 1.3 = 10.038462, f_c,0,d = 21 * 0.9 / 1.3 = 14.538462.
int run(TAVO52_DATA& d, const char* slot)
{
    int r = -99;
    QMetaObject::invokeMethod(&d, slot, Qt::DirectConnection, Q_RETURN_ARG(int, r));
    return r;
}
}  // namespace

TEST_F(CheckTest, BendingCheckpoint)
{
    ASSERT_EQ(run(d, "cal_Biegung"), 0);
    EXPECT_EQ(d.n_nachweise, 1);
    EXPECT_DOUBLE_EQ(d.z_s, 120.0);
    EXPECT_NEAR(d.i_nz, 128240000.0, 1e-3);
    EXPECT_NEAR(d.w_no, 1068666.667, 1e-3);
    EXPECT_NEAR(d.w_o, 98000.0, 1e-9);
    EXPECT_DOUBLE_EQ(d.fmk, 24.0);
    EXPECT_DOUBLE_EQ(d.k_h, 1.0);
    const BendingCheckRow& r = d.zeilen_biegung[0];
    // M_o = 0.0005 * 100 * 10 * 70 / 140 = 0.25 kNm
    EXPECT_NEAR(r.m_o, 0.25, 1e-12);
    EXPECT_NEAR(r.sigma_m_o, -4.678728, 1e-6);     // -5e6 / 1068666.7
    EXPECT_NEAR(r.delta_sigma_o, -2.551020, 1e-6); // -0.25e6 / 98000
    EXPECT_NEAR(r.sigma_o, -7.229748, 1e-6);
    EXPECT_NEAR(r.sigma_u, 7.229748, 1e-6);
    // eta = 7.229748 / 16.615385 = 0.435124
    EXPECT_NEAR(r.eta, 0.435124, 1e-6);
    EXPECT_NEAR(d.eta_biegung, 0.435124, 1e-6);
}

// The axial stress's own sign chooses the interaction, for both chords alike: compression
// (sigma_N/f_c,0,d)² + |sigma_m|/f_m,d, tension sigma_N/f_t,0,d + |sigma_m|/f_m,d; never below |sigma_m|/f_m,d.
// GL24h (code 2, grade 2) 120/400, h_ro 180, h_ru 100, a 100, k_mod 0.9 "kurz", V 2, M ±40 at both edges.
//   k_h = (600/400)^0.1 = 1.041380; f_m,d = 24 k_h 0.9/1.3 = 17.302925; f_t,0,d = 19.2 k_h 0.9/1.3 = 13.842340;
//   f_c,0,d = 24 * 0.9/1.3 = 16.615385
//   A = 120 * 280 = 33600; z_s = (12000 * 350 + 21600 * 90) / 33600 = 182.857143, z_u = 217.142857
//   I_nz = 120 (5832000 + 1000000)/12 + 120 (180 * 92.857143² + 100 * 167.142857²) = 589805714.3
//   W_no = 3225500.0, W_nu = 2716210.5, W_o = 648000, W_u = 200000
//   M_o = 0.0005 * 100 * 2 * 180/280 = 0.0642857, M_u = 0.0357143 (kNm, with the sign of M)
//   |sigma_m,o + dsigma_o| = 40e6/3225500 + 0.0642857e6/648000 = 12.401178 + 0.099206 = 12.500384
//   |sigma_m,u + dsigma_u| = 40e6/2716210.5 + 0.0357143e6/200000 = 14.726399 + 0.178571 = 14.904970
//   bending alone: o 12.500384/17.302925 = 0.722443, u 14.904970/17.302925 = 0.861413
//   N -250: sigma_N = -7.440476, (7.440476/16.615385)² = 0.200531 -> o 0.922974, u 1.061944 (fails)
//   N +250: 7.440476/13.842340 = 0.537516 -> o 1.259959, u 1.398929
TEST_F(CheckTest, BendingInteractionFollowsTheSignOfTheAxialForce)
{
    struct Case {
        double n, m, eta_o, eta_u;
    };
    const Case cases[] = {
        {-250, 40, 0.922974, 1.061944}, {-250, -40, 0.922974, 1.061944},
        {250, 40, 1.259959, 1.398929},  {250, -40, 1.259959, 1.398929},
        {0, 40, 0.722443, 0.861413},    {0, -40, 0.722443, 0.861413},
    };
    for (const Case& c : cases) {
        d.holzart = 2;
        d.holzguete = 2;
        d.b = 120;
        d.h = 400;
        d.h_ro = 180;
        d.h_ru = 100;
        d.a = 100;
        d.mit_kh = 1;
        d.lasten[0] = load(2, c.m, 0.9, 3, c.n);
        ASSERT_EQ(run(d, "cal_Biegung"), 0);
        const BendingCheckRow& r = d.zeilen_biegung[0];
        const std::string what = "N " + std::to_string(c.n) + " M " + std::to_string(c.m);
        EXPECT_NEAR(r.fmd, 17.302925, 1e-5) << what;
        EXPECT_NEAR(r.sigma_n, c.n / 33.6, 1e-9) << what;
        EXPECT_NEAR(r.eta_o, c.eta_o, 1e-5) << what;
        EXPECT_NEAR(r.eta_u, c.eta_u, 1e-5) << what;
        EXPECT_NEAR(d.eta_biegung, c.eta_u, 1e-5) << what;
    }
}

// The checkpoint beam under N -50: sigma_N = -2.976190 compresses both chords' interaction,
// 0.435124 + (2.976190/14.538462)² = 0.477031 at both edges, also where the fibre is in tension.
TEST_F(CheckTest, BendingCompressionRaisesBothEdges)
{
    for (double m : {5.0, -5.0}) {
        d.lasten[0] = load(10, m, 0.9, 3, -50);
        d.check_bending_at_opening();
        EXPECT_NEAR(d.zeilen_biegung[0].eta_o, 0.477031, 1e-6) << m;
        EXPECT_NEAR(d.zeilen_biegung[0].eta_u, 0.477031, 1e-6) << m;
    }
}

TEST_F(CheckTest, ShearCheckpoint)
{
    ASSERT_EQ(run(d, "cal_Schub"), 0);
    EXPECT_EQ(d.n_nachweise, 1);
    // k_cr = 2.0 / 4.0 = 0.5; A_ef = 0.5 * 140 * 120 = 8400
    EXPECT_DOUBLE_EQ(d.k_cr, 0.5);
    EXPECT_DOUBLE_EQ(d.a_ef, 8400.0);
    // kappa_max = 1.84 * (1 + 100/240) * (100/240)^0.2 = 2.187980
    EXPECT_NEAR(d.kappa_max, 2.187980, 1e-6);
    const ShearCheckRow& r = d.zeilen_schub[0];
    // tau = 1500 * 2.187980 * 10 / 8400 = 3.907106; f_v,d = 4 * 0.9 / 1.3 = 2.769231; eta = 1.410899
    EXPECT_NEAR(r.tau_l, 3.907106, 1e-6);
    EXPECT_NEAR(r.fvd, 2.769231, 1e-6);
    EXPECT_NEAR(r.eta, 1.410899, 1e-6);
    EXPECT_NEAR(d.eta_schub, 1.410899, 1e-6);
}

TEST_F(CheckTest, ShearCircularWithAndWithoutKappa)
{
    d.typ_durchbruch = 1;
    d.lasten[0].v_l = 4;   // mean |4 + 16| / 2 = 10, the sign kept
    d.lasten[0].v_r = 16;
    d.schub_kappa_kreis = 0;
    run(d, "cal_Schub");
    // tau = 1500 * 10 / 8400 = 1.785714; eta = 1.785714 / 2.769231 = 0.644841
    EXPECT_NEAR(d.zeilen_schub[0].tau_l, 1.785714, 1e-6);
    EXPECT_NEAR(d.eta_schub, 0.644841, 1e-6);
    EXPECT_EQ(d.zeilen_schub[0].eta_l, 0.0);
    d.schub_kappa_kreis = 1;
    run(d, "cal_Schub");
    EXPECT_NEAR(d.eta_schub, 1.410899, 1e-6);  // as the rectangular checkpoint
}

TEST_F(CheckTest, SwitchedOffSlotsCountButDoNotRun)
{
    d.biegung = 0;
    d.schub = 0;
    EXPECT_EQ(run(d, "cal_Biegung"), 1);
    EXPECT_EQ(run(d, "cal_Schub"), 1);
    EXPECT_EQ(d.n_nachweise, 2);
    EXPECT_TRUE(d.zeilen_biegung.isEmpty());
    EXPECT_TRUE(d.zeilen_schub.isEmpty());
}

TEST_F(CheckTest, DegenerateSectionsFailBendingAndShear)
{
    const double inf = std::numeric_limits<double>::infinity();
    d.h_ro = 0;  // no upper chord
    d.check_bending_at_opening();
    d.check_shear_reduced_section();
    EXPECT_EQ(d.eta_biegung, inf);

    SetUp();
    d.lasten[0].kmod = 0;
    d.check_bending_at_opening();
    d.check_shear_reduced_section();
    EXPECT_EQ(d.eta_biegung, inf);
    EXPECT_EQ(d.eta_schub, inf);

    SetUp();
    d.h = 0;
    d.h_ro = d.h_ru = 0;
    d.check_shear_reduced_section();
    EXPECT_EQ(d.eta_schub, inf);

    // Finite but negative: a negative width turns area and moduli negative, a negative k_mod the
    // design strengths; either would give a finite utilisation that seems to pass.
    SetUp();
    d.b = -120;
    d.check_bending_at_opening();
    d.check_shear_reduced_section();
    EXPECT_EQ(d.eta_biegung, inf);
    EXPECT_EQ(d.eta_schub, inf);

    SetUp();
    d.lasten[0].kmod = -0.9;
    d.check_bending_at_opening();
    d.check_shear_reduced_section();
    EXPECT_EQ(d.eta_biegung, inf);
    EXPECT_EQ(d.eta_schub, inf);
}

// GL22h compresses at f_c,0,k = 22 N/mm² (EN 14080:2013), not 22.5.
//   f_c,0,d = 22 * 0.9 / 1.3 = 15.230769
//   N = -50 kN: sigma_N = -50000 / 16800 = -2.976190; (2.976190 / 15.230769)² = 0.038183
TEST_F(CheckTest, BendingGl22hCompressionStrength)
{
    d.holzart = 2;
    d.holzguete = 1;
    d.lasten[0] = load(10, 5, 0.9, 3, -50);
    run(d, "cal_Biegung");
    const BendingCheckRow& r = d.zeilen_biegung[0];
    EXPECT_DOUBLE_EQ(d.fc0k, 22.0);
    EXPECT_NEAR(r.fc0d, 15.230769, 1e-6);
    // the compressed edge carries the bending term plus (sigma_N / f_c,0,d)²
    EXPECT_NEAR(r.eta_o - std::fabs(r.sigma_m_o + r.delta_sigma_o) / r.fmd, 0.038183, 1e-6);
}

// Each row takes γ_M of its own load's class, also when a second run puts other classes into the
// rows: 1.3 for solid timber, 1.0 in the accidental classes 6 and 7.
// f_m,d = 24 · 1.1 / 1.0 = 26.4 and f_v,d = 4 · 1.1 / 1.0 = 4.4 (accidental);
// f_m,d = 24 · 0.9 / 1.3 = 16.615385 and f_v,d = 4 · 0.9 / 1.3 = 2.769231 (class 3).
TEST_F(CheckTest, BendingAndShearRowsTakeTheirLoadsPartialFactor)
{
    struct Case {
        int kled;
        double kmod, gamma_m, fmd, fvd;
    };
    const Case normal = {3, 0.9, 1.3, 16.615385, 2.769231};
    const Case accidental = {6, 1.1, 1.0, 26.4, 4.4};
    const Case accidental7 = {7, 1.1, 1.0, 26.4, 4.4};
    const std::vector<std::vector<Case>> runs = {{accidental, normal, accidental7}, {normal, accidental7, normal}};
    for (const std::vector<Case>& cases : runs) {
        d.lasten.clear();
        for (const Case& c : cases) d.lasten.append(load(10, 5, c.kmod, c.kled));
        ASSERT_EQ(run(d, "cal_Biegung"), 0);
        ASSERT_EQ(run(d, "cal_Schub"), 0);
        for (int i = 0; i < int(cases.size()); ++i) {
            EXPECT_DOUBLE_EQ(d.zeilen_biegung[i].gamma_m, cases[i].gamma_m) << i;
            EXPECT_DOUBLE_EQ(d.zeilen_schub[i].gamma_m, cases[i].gamma_m) << i;
            EXPECT_NEAR(d.zeilen_biegung[i].fmd, cases[i].fmd, 1e-6) << i;
            EXPECT_NEAR(d.zeilen_schub[i].fvd, cases[i].fvd, 1e-6) << i;
        }
    }
}

// Where V_d changes sign between the edges, the mean of the edges understates the forces at the opening:
// bending is also checked with each edge's own M_d, |V_d| and N_d, and the largest governs. Checkpoint
// section (above), f_m,d = 16.615385, f_t,0,d = 10.038462; ΔM = 0.025 |V_d| (kNm, 0.0005 * 100 * 70 / 140).
//   V 16.4 / -16.4, M -9.8 / 11.3: mean M 0.75, V 0: 0.75e6 / 1068666.7 = 0.701809 -> u 0.042239;
//   left  M -9.8, V 16.4: 9.170306 + 0.41e6 / 98000 = 9.170306 + 4.183673 = 13.353979 -> u 0.803712;
//   right M 11.3, V 16.4: 10.573924 + 4.183673 = 14.757597 -> u 0.888189 (governs).
//   With N 10 / 30 (tension, A = 16800): mean σ_N 1.190476 -> 0.042239 + 0.118594 = 0.160830;
//   left 0.595238 / 10.038462 = 0.059296 -> 0.863007; right 1.785714 / 10.038462 = 0.177889 -> 1.066076.
//   Mirrored edges (V -16.4 / 16.4, M 11.3 / -9.8): the left governs with 0.888189.
//   Kept sign, V 16.4 / 15.4, M 5.0 / 6.6: the mean M 5.8, V 15.9 as described,
//   5.427324 + 0.3975e6 / 98000 = 9.483446 -> 0.570763 (the right edge alone would give 0.608141).
// Round opening (h_d = a = 100, no chord moment), V 16.4 / -16.4, M -9.8 / 11.3: mean 0.042239,
//   left 9.170306 / 16.615385 = 0.551917, right 10.573924 / 16.615385 = 0.636394 (governs).
// V_d zero at one edge and not at the other is the limit of a change of sign: the edges are checked too.
// σ_m = 1e6 |M| / 1068666.7, Δσ = 1e6 · 0.025 |V| / 98000, u = (σ_m + Δσ) / 16.615385:
//   V 0 / -18, M 8 / 2: mean M 5, V 9: 4.678727 + 2.295918 = 6.974645 -> 0.419770; left M 8, V 0:
//   7.485964 -> 0.450544 (governs: the zero-shear edge with its moment); right M 2, V 18: 1.871491 + 4.591837
//   = 6.463328 -> 0.388997. Mirrored, V 18 / 0, M 2 / 8: the right governs with 0.450544.
//   V 0 / 18, M 3 / -6: mean M -1.5, V 9: 1.403618 + 2.295918 = 3.699536 -> 0.222657; left M 3, V 0:
//   2.807236 -> 0.168954; right M -6, V 18: 5.614473 + 4.591837 = 10.206310 -> 0.614269 (governs).
//   Mirrored, V -18 / 0, M -6 / 3: the left governs with 0.614269.
//   V 0 / 0, M 3 / 3: no shear at either edge, the mean alone: 2.807236 -> 0.168954.
TEST_F(CheckTest, BendingWithShearChangingSignTakesTheGoverningEdge)
{
    struct Case {
        const char* what;
        bool round;
        double v_l, v_r, m_l, m_r, n_l, n_r;
        double mean, left, right;
        int governs;
        double sigma_n;   // of the governing forces
    };
    const Case cases[] = {
        {"right governs", false, 16.4, -16.4, -9.8, 11.3, 0, 0, 0.042239, 0.803712, 0.888189, FORCES_RIGHT, 0.0},
        {"left governs", false, -16.4, 16.4, 11.3, -9.8, 0, 0, 0.042239, 0.888189, 0.803712, FORCES_LEFT, 0.0},
        {"each edge's N", false, 16.4, -16.4, -9.8, 11.3, 10, 30, 0.160830, 0.863007, 1.066076, FORCES_RIGHT, 1.785714},
        {"sign kept", false, 16.4, 15.4, 5.0, 6.6, 0, 0, 0.570763, 0.0, 0.0, FORCES_MEAN, 0.0},
        {"round", true, 16.4, -16.4, -9.8, 11.3, 0, 0, 0.042239, 0.551917, 0.636394, FORCES_RIGHT, 0.0},
        {"zero left, negative right", false, 0, -18, 8, 2, 0, 0, 0.419770, 0.450544, 0.388997, FORCES_LEFT, 0.0},
        {"positive left, zero right", false, 18, 0, 2, 8, 0, 0, 0.419770, 0.388997, 0.450544, FORCES_RIGHT, 0.0},
        {"zero left, positive right", false, 0, 18, 3, -6, 0, 0, 0.222657, 0.168954, 0.614269, FORCES_RIGHT, 0.0},
        {"negative left, zero right", false, -18, 0, -6, 3, 0, 0, 0.222657, 0.614269, 0.168954, FORCES_LEFT, 0.0},
        {"zero at both edges", false, 0, 0, 3, 3, 0, 0, 0.168954, 0.0, 0.0, FORCES_MEAN, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        d.typ_durchbruch = c.round ? 1 : 0;
        LoadRow& l = d.lasten[0];
        l.v_l = c.v_l, l.v_r = c.v_r, l.m_l = c.m_l, l.m_r = c.m_r, l.n_l = c.n_l, l.n_r = c.n_r;
        ASSERT_EQ(run(d, "cal_Biegung"), 0);
        const BendingCheckRow& r = d.zeilen_biegung[0];
        EXPECT_NEAR(r.eta_at[FORCES_MEAN], c.mean, 1e-6);
        EXPECT_NEAR(r.eta_at[FORCES_LEFT], c.left, 1e-6);
        EXPECT_NEAR(r.eta_at[FORCES_RIGHT], c.right, 1e-6);
        EXPECT_EQ(r.forces_at, c.governs);
        const double governing = std::max({c.mean, c.left, c.right});
        EXPECT_NEAR(r.eta, governing, 1e-6);
        EXPECT_NEAR(d.eta_biegung, governing, 1e-6);
        // The row shows the stresses of the forces that govern.
        EXPECT_NEAR(r.sigma_n, c.sigma_n, 1e-6);
        EXPECT_NEAR(std::max(r.eta_o, r.eta_u), governing, 1e-6);
    }
}

// A round opening's shear at its centre, f_v,d = 2.769231, A_ef = 8400, without κ_max: τ = 1500 |V| / 8400.
//   V -14.1 / 15.7: mean 0.8 -> τ 0.142857, u 0.051587; left 14.1 -> 2.517857, u 0.909226;
//   right 15.7 -> 2.803571, u 1.012401 (governs). Mirrored 15.7 / -14.1: the left governs.
//   Kept sign 14.1 / 15.7: the mean 14.9 -> τ 2.660714, u 0.960813.
//   Zero at one edge: 0 / -18, the mean 9 -> τ 1.607143, u 0.580357; the right edge 18 -> τ 3.214286,
//   u 1.160714 (governs), the zero edge 0. Each sign and each side alike: 0 / 18, -18 / 0 and 18 / 0.
// A rectangular opening's shear takes each edge's |V_d| already: 16.4 / -16.4 gives both edges
//   1500 * 2.1879795 * 16.4 / 8400 = 6.407654 -> u 2.313875, the mean's 0 nowhere.
TEST_F(CheckTest, ShearWithShearChangingSignTakesTheGoverningEdge)
{
    struct Case {
        const char* what;
        double v_l, v_r;
        double mean, left, right;
        int governs;
        double tau;
    };
    const Case cases[] = {
        {"right governs", -14.1, 15.7, 0.051587, 0.909226, 1.012401, FORCES_RIGHT, 2.803571},
        {"left governs", 15.7, -14.1, 0.051587, 1.012401, 0.909226, FORCES_LEFT, 2.803571},
        {"sign kept", 14.1, 15.7, 0.960813, 0.0, 0.0, FORCES_MEAN, 2.660714},
        {"zero left, negative right", 0, -18, 0.580357, 0.0, 1.160714, FORCES_RIGHT, 3.214286},
        {"zero left, positive right", 0, 18, 0.580357, 0.0, 1.160714, FORCES_RIGHT, 3.214286},
        {"negative left, zero right", -18, 0, 0.580357, 1.160714, 0.0, FORCES_LEFT, 3.214286},
        {"positive left, zero right", 18, 0, 0.580357, 1.160714, 0.0, FORCES_LEFT, 3.214286},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        d.typ_durchbruch = 1;
        d.schub_kappa_kreis = 0;
        d.lasten[0].v_l = c.v_l, d.lasten[0].v_r = c.v_r;
        ASSERT_EQ(run(d, "cal_Schub"), 0);
        const ShearCheckRow& r = d.zeilen_schub[0];
        EXPECT_NEAR(r.eta_at[FORCES_MEAN], c.mean, 1e-6);
        EXPECT_NEAR(r.eta_at[FORCES_LEFT], c.left, 1e-6);
        EXPECT_NEAR(r.eta_at[FORCES_RIGHT], c.right, 1e-6);
        EXPECT_EQ(r.forces_at, c.governs);
        EXPECT_NEAR(r.tau_l, c.tau, 1e-6);
        EXPECT_NEAR(d.eta_schub, std::max({c.mean, c.left, c.right}), 1e-6);
    }
    SetUp();
    d.lasten[0].v_l = 16.4, d.lasten[0].v_r = -16.4;
    ASSERT_EQ(run(d, "cal_Schub"), 0);
    EXPECT_NEAR(d.zeilen_schub[0].eta_l, 2.313875, 1e-6);
    EXPECT_NEAR(d.zeilen_schub[0].eta_r, 2.313875, 1e-6);
    EXPECT_EQ(d.zeilen_schub[0].forces_at, FORCES_MEAN);
}
