// Reinforced openings: glued-on plates, glued-in rods and fully threaded screws.
#include "check_fixture.h"
#include "core/verdict.h"

#include <cmath>
#include <vector>

// Checkpoint beam: F_t90 = 3.515584 kN at both edges, k_mod 0.9, gamma_M 1.3.
TEST_F(CheckTest, ReinforcementKinds)
{
    struct Case {
        const char* what;
        void (*set)(TAVO52_DATA&);
        double eta_l;      // utilisation of one edge (both edges carry the same force)
        double eta_check;  // eta_durchbruch
        int lad_zu_kurz;
    };
    const Case cases[] = {
        // plates a_r = h_1 = 50, t_r = 4, f_t,k 10:
        //   tau = 500 * 3.515584 / 2500 = 0.703117, f_k2,d = 0.75 * 0.9 / 1.3 = 0.519231, eta_tau = 1.354151
        //   sigma = 500 * 3.515584 / 200 = 8.788959, f_t,d = 10 * 0.9 / 1.3 = 6.923077, eta_sigma = 2.539033
        {"plates",
         [](TAVO52_DATA& x) { x.verst_typ = 0; x.a_r = 50; x.h_1 = 50; x.t_r = 4; x.ftk_laschen = 10; },
         2.539033, 2.539033, 0},
        // rods d_r 6, FK 4.6 (f_u 400), l_e 240 from the top: l_ad_o 70, l_ad_u = 240 - 70 - 100 = 70,
        //   l_ad_min = max(18, 60) = 60 <= 70; f_k1,d = 4.0 * 0.9 / 1.3 = 2.769231
        //   R_ax,d = 0.00314159265359 * 2.769231 * 70 * 6 = 3.653914 kN; eta_bond = 3.515584 / (2 * 3.653914) = 0.481071
        //   R_t,d = 0.9 * 20.1 * 400 / 1250 = 5.7888 kN; eta_steel = 3.515584 / 11.5776 = 0.303654
        {"rods",
         [](TAVO52_DATA& x) { x.verst_typ = 1; x.d_r = 6; x.l_e = 240; x.n_gs = 2; x.fest_gs = 23; x.unten_gs = 0; },
         0.481071, 0.481071, 0},
        // rods d_r 8 from the bottom, l_e 220: l_ad_o = 220 - 70 - 100 = 50, l_ad_u 70, l_ad 50 < max(32, 80)
        //   R_ax,d = 0.00314159265359 * 2.769231 * 50 * 8 = 3.479918; eta_bond = 3.515584 / 3.479918 = 1.010249
        //   A_s(M8) = 36.6: R_t,d = 0.9 * 14640 / 1250 = 10.5408; the check stays at 2.0
        {"rods, anchorage too short",
         [](TAVO52_DATA& x) { x.verst_typ = 1; x.d_r = 8; x.l_e = 220; x.n_gs = 1; x.fest_gs = 23; x.unten_gs = 1; },
         1.010249, 2.0, 1},
    };
    for (const Case& c : cases) {
        SetUp();
        d.verstaerkt = 1;
        c.set(d);
        ASSERT_EQ(run_opening(), 0) << c.what;
        const OpeningCheckRow& r = d.zeilen_durchbruch[0];
        EXPECT_NEAR(r.eta_l, c.eta_l, 1e-6) << c.what;
        EXPECT_NEAR(r.eta_r, c.eta_l, 1e-6) << c.what;
        EXPECT_NEAR(d.eta_durchbruch, c.eta_check, 1e-6) << c.what;
        EXPECT_EQ(d.lad_zu_kurz, c.lad_zu_kurz) << c.what;
    }
}

TEST_F(CheckTest, RodSteelValues)
{
    d.verstaerkt = 1;
    d.verst_typ = 1;
    d.d_r = 8;
    d.l_e = 220;
    d.fest_gs = 23;  // FK 4.6, f_u 400
    run_opening();
    EXPECT_DOUBLE_EQ(d.fuk_gs, 400);
    EXPECT_DOUBLE_EQ(d.as_gs, 36.6);
    EXPECT_NEAR(d.d_ef, 6.826461, 1e-6);   // sqrt(1.2732395 * 36.6)
    EXPECT_NEAR(d.ft_gs, 14640, 1e-9);     // 36.6 * 400
    EXPECT_DOUBLE_EQ(d.l_ad_min, 80);      // max(0.5 * 64, 80)
    EXPECT_DOUBLE_EQ(d.fk1k, 4.0);         // l_ad 50 <= 250
    const OpeningCheckRow& r = d.zeilen_durchbruch[0];
    EXPECT_DOUBLE_EQ(r.gamma_m2, 1.25);
    EXPECT_NEAR(r.rt_d_rod, 10.5408, 1e-9);   // k_2 0.9: 0.9 * 14640 / 1250
    // The right edge uses the same steel capacity: 3.515584 / 10.5408 = 0.333522
    EXPECT_NEAR(r.eta_steel_l, 0.333522, 1e-6);
    EXPECT_NEAR(r.eta_steel_r, 0.333522, 1e-6);

    // Reinforcing bar d_r 12: f 500, full section 113.097 mm², d_ef = d_r
    SetUp();
    d.verstaerkt = 1;
    d.verst_typ = 1;
    d.d_r = 12;
    d.fest_gs = 1044;
    run_opening();
    EXPECT_DOUBLE_EQ(d.fuk_gs, 500);
    EXPECT_NEAR(d.as_gs, 113.097336, 1e-6);
    EXPECT_NEAR(d.d_ef, 12.0, 1e-9);
}

TEST_F(CheckTest, RodsInAccidentalSituationTakeAccidentalGammaM2)
{
    use_rods();
    d.lasten[0] = load(10, 5, 1.1, 7);
    ASSERT_EQ(run_opening(), 0);
    const OpeningCheckRow& r = d.zeilen_durchbruch[0];
    // gamma_M 1.0, gamma_M2,acc 1.15: f_k1,d = 4.4; R_ax,d = 0.00314159265359 * 4.4 * 70 * 6 = 5.805663
    //   eta_bond = 3.515584 / 11.611326 = 0.302772; R_t,d = 0.9 * 8040 / 1150 = 6.292174,
    //   eta_steel = 3.515584 / 12.584348 = 0.279362
    EXPECT_DOUBLE_EQ(r.gamma_m2, 1.15);
    EXPECT_NEAR(r.rax_d_rod, 5.805663, 1e-6);
    EXPECT_NEAR(r.eta_bond_l, 0.302772, 1e-6);
    EXPECT_NEAR(r.rt_d_rod, 6.292174, 1e-6);
    EXPECT_NEAR(r.eta_steel_r, 0.279362, 1e-6);
}

// EN 1993-1-8, Table 3.4: a threaded rod's steel carries F_t,Rd = k_2 f_ub A_s / gamma_M2 with k_2 = 0.9 and
// the set's gamma_M2 (1.25, accidental 1.15); a reinforcing bar B500 keeps f A / gamma_M2.
TEST_F(CheckTest, RodSteelTakesK2OfAThreadedRodOnly)
{
    struct Case {
        const char* what;
        double d_r;
        int grade, kled;
        double kmod, rt_d;
    };
    const Case cases[] = {
        // The demo's rods M12 4.6: A_s 84.3, f_ub 400: N_R,k = 33.72 kN; 0.9 * 33.72 / 1.25 = 24.2784
        // (without k_2 26.976), accidental 0.9 * 33.72 / 1.15 = 26.389565.
        {"M12 4.6", 12, 23, 3, 0.9, 24.2784},
        {"M12 4.6, accidental", 12, 23, 6, 1.1, 26.389565},
        // B500 d 12: full section 113.097336 mm², f 500: 56.548668 / 1.25 = 45.238934, / 1.15 = 49.172755.
        {"B500 d 12", 12, 1044, 3, 0.9, 45.238934},
        {"B500 d 12, accidental", 12, 1044, 7, 1.1, 49.172755},
    };
    for (const Case& c : cases) {
        SetUp();
        use_rods();
        d.d_r = c.d_r;
        d.fest_gs = c.grade;
        d.lasten[0] = load(10, 5, c.kmod, c.kled);
        ASSERT_EQ(run_opening(), 0) << c.what;
        EXPECT_NEAR(d.zeilen_durchbruch[0].rt_d_rod, c.rt_d, 1e-6) << c.what;
    }

    // The steel governs with and without k_2: C24 b 120, h 600, h_ro = h_ru = 200 (h_d 200), two rods d 6
    // FK 4.6, l_e 560 from the top: l_ad = min(200, 560 - 400) = 160, f_k1,k 4.0, f_k1,d = 4.0 * 0.9 / 1.3;
    //   bond 0.00314159265359 * (4.0 * 0.9 / 1.3) * 160 * 6 = 8.351803 kN; steel 0.9 * 8040 / 1250 = 5.7888 kN
    //   (6.432 without k_2), both below the bond.
    //   F_tV = 10 * 200 / 2400 * (3 - 1/9) = 2.407407, F_tM = 0.008 * 5000 / 200 = 0.2: F_t90 = 2.607407;
    //   u = 2.607407 / (2 * 5.7888) = 0.225211 (0.202690 without k_2); bond 2.607407 / 16.703606 = 0.156099.
    SetUp();
    use_rods();
    d.h = 600;
    d.h_ro = d.h_ru = 200;
    d.a = 200;
    d.l_e = 560;
    ASSERT_EQ(run_opening(), 0);
    const OpeningCheckRow& r = d.zeilen_durchbruch[0];
    EXPECT_NEAR(r.rax_d_rod, 8.351803, 1e-6);
    EXPECT_NEAR(r.rt_d_rod, 5.7888, 1e-9);
    EXPECT_NEAR(r.eta_bond_l, 0.156099, 1e-6);
    EXPECT_NEAR(r.eta_steel_r, 0.225211, 1e-6);
    EXPECT_NEAR(d.eta_durchbruch, 0.225211, 1e-6);
}

// Screws need the fastener design: glulam GL28h (code 2, grade 4, rho_k 425), h 320, h_ro 60,
// h_ru 100 (h_d 160), b 160; ASSY-type fully threaded screw d 8, d1 5.3, dk 10, l 300, thread 290,
// from the top, two screws.
//   Embedded: l_ad_o 60, l_ad_u = 300 - 60 - 160 = 80, both >= 4 d = 32.
//   t1 60, t2 260, point side p = 300 - 60 = 240; k_rho = (425/350)^0.8 = 1.168037
//   R_ax2 = min(11 * 8 * 240 * 1.168037 = 24669, F_t 22000) = 22000 N
//   R_ax1 = 11 * 8 * min(290 + 240 - 300, 60 - 10) * 1.168037 = 88 * 50 * 1.168037 = 5139.364 N
//   head without washer: 13 * 10² * 1.168037 = 1518.448 N; with washer D 28: 10 * 28² * 1.168037 = 9157.412 N
//   Upper crack line (60 deep): no washer min(22000, max(5139.364, 1518.448)) = 5139.364 N,
//   washer 28: min(22000, 9157.412) = 9157.412 N.
//   Lower crack line (60 + 160 = 220 deep, t1 220, t2 100): point side p = 80,
//   R_ax2 = 11 * 8 * 80 * 1.168037 = 8222.983 N; head-side thread min(290 + 220 - 300, 220 - 10) = 210,
//   R_ax1 = 88 * 210 * 1.168037 = 21585.329 N; no washer min(8222.983, 21585.329) = 8222.983 N > 5139.364,
//   washer 28: min(8222.983, max(21585.329, 9157.412)) = 8222.983 N < 9157.412, which governs.
//   F_t90: F_tV = 10 * 160 / 1280 * (3 - 0.25) = 3.4375, F_tM = 40 / 60 = 0.666667 -> 4.104167 kN
TEST_F(CheckTest, ScrewsWithAndWithoutWasher)
{
    struct Case {
        const char* what;
        int washer;
        double raxk, rax1k, rax2k, eta;
    };
    const Case cases[] = {
        // R_ax,d = 5.139364 * 0.9 / 1.3 = 3.558021; eta = 4.104167 / (2 * 3.558021) = 0.576748
        {"no washer", 0, 5.139364, 5.139364, 22.0, 0.576748},
        // lower line: R_ax,d = 8.222983 * 0.9 / 1.3 = 5.692834; eta = 4.104167 / 11.385668 = 0.360467
        {"washer 28", 1, 8.222983, 21.585329, 8.222983, 0.360467},
    };
    for (const Case& c : cases) {
        SetUp();
        use_screw_position();
        d.unten_sc = 0;
        d.unten_gs = 1;  // the rods' side must not matter
        d.mit_unterleg = c.washer;
        ASSERT_EQ(run_opening(), 0) << c.what;
        EXPECT_DOUBLE_EQ(d.l_ad_o, 60) << c.what;
        EXPECT_DOUBLE_EQ(d.l_ad_u, 80) << c.what;
        EXPECT_DOUBLE_EQ(d.l_ad, 32) << c.what;
        EXPECT_NEAR(d.rax2k, c.rax2k, 1e-5) << c.what;
        EXPECT_NEAR(d.rax1k, c.rax1k, 1e-5) << c.what;
        EXPECT_NEAR(d.raxk, c.raxk, 1e-5) << c.what;
        EXPECT_NEAR(d.eta_durchbruch, c.eta, 1e-5) << c.what;
    }
}

// A screw beside the opening crosses both crack lines; either may open, so the screw must hold at
// both. At each line it joins the part of the beam on its head's side (t1, from the face it enters)
// to the part beyond (point side p), and the smaller capacity governs.
// GL24h (code 2, grade 2, rho_k 385), b 160, h 600; one SPAX fully threaded countersunk screw
// (type 13) per side, d 10, d1 6.4, dk 18.5, thread l_g = l - 12, no washer; German set.
//   f_ax = 11.5 (d 10); k_rho = (385/350)^0.8 = 1.1^0.8 = 1.0792303
//   F_ax,2 = f_ax d p k_rho = 115 p k_rho (point side, at most F_t = 28000 N)
//   F_ax,1 = 115 (l_g - p) k_rho (thread on the head's side)
//   head: f_head = 11 + 0.2 (16 - 18.5) = 10.5, t1 / d_k >= 3 -> 1.3:
//         F_head = 10.5 * 18.5² * 1.3 * k_rho = 4671.7125 * 1.0792303 = 5041.85 N
//   R = min(F_ax,2, max(F_ax,1, F_head)) at each line; the smaller line governs.
// Crack lines from the top face: rectangular h_ro and h_ro + h_d, circular h_ro + 0.15 h_d and
// h_ro + 0.85 h_d.
TEST_F(CheckTest, ScrewsHoldAtBothCrackLines)
{
    struct Case {
        const char* what;
        int circular, from_bottom;
        double h_ro, h_ru, l;
        double l_ad_o, l_ad_u;         // the table of embedded lengths
        double raxk, rax1k, rax2k;     // kN, of the governing line
        int lower_governs;
    };
    const Case cases[] = {
        // The example: h_d = 160, upper line 244 deep: p = 196, 115 * 196 k_rho = 24.326 kN;
        // lower line 220 + 136 = 356 deep: p = 440 - 356 = 84: 115 * 84 k_rho = 9660 k_rho = 10.425365,
        // head side 115 * (428 - 84) k_rho = 39560 k_rho = 42.694352.
        {"circular from the top", 1, 0, 220, 220, 440, 244, 84, 10.425365, 42.694352, 10.425365, 1},
        // h_d 160: l_ad_u = 240 + 24 = 264, l_ad_o = 440 - 240 - 136 = 64. Lower line (next to the head):
        // p = 176, 115 * 176 k_rho = 21.84; upper line 376 from the bottom: p = 64,
        // 115 * 64 k_rho = 7360 k_rho = 7.943135, head side 115 * 364 k_rho = 45.176582.
        {"circular from the bottom", 1, 1, 200, 240, 440, 64, 264, 7.943135, 45.176582, 7.943135, 0},
        // Upper line 220 deep: p = 220, min(115 * 220, max(115 * 208, F_head)) k_rho = 25.81; lower
        // line 380 deep: p = 60, 6900 k_rho = 7.446689, head side 115 * 368 k_rho = 45.673028.
        {"rectangular from the top", 0, 0, 220, 220, 440, 220, 60, 7.446689, 45.673028, 7.446689, 1},
        // l 480, l_g 468: lower line 240 from the bottom: p = 240, max(115 * 228, F_head) k_rho = 28.30;
        // upper line 400 from the bottom: p = 80, 9200 k_rho = 9.928919, head side 115 * 388 k_rho = 48.155258.
        {"rectangular from the bottom", 0, 1, 200, 240, 480, 80, 240, 9.928919, 48.155258, 9.928919, 0},
        // The head on the short side: l 520, l_g 508, h_ro 150. Upper line 150 deep: p = 370,
        // F_ax,2 = min(115 * 370 k_rho = 45.92, 28.0) = 28.0; head side max(115 * 138 k_rho = 17.127386,
        // F_head 5.041854) = 17.127386. Lower line 310 deep: p = 210, 115 * 210 k_rho = 26.06. The upper governs.
        {"rectangular, head side short", 0, 0, 150, 290, 520, 150, 210, 17.127386, 17.127386, 28.0, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        d.typ_durchbruch = c.circular;
        d.b = 160;
        d.h = 600;
        d.h_ro = c.h_ro;
        d.h_ru = c.h_ru;
        d.a = 160;
        d.holzart = 2;
        d.holzguete = 2;
        d.verstaerkt = 1;
        d.verst_typ = 2;
        d.typ_schraube = 13;
        d.sc_d = 10;
        d.sc_d1 = 6.4;
        d.sc_dk = 18.5;
        d.sc_l = c.l;
        d.sc_lef = c.l - 12;
        d.n_sc = 1;
        d.unten_sc = c.from_bottom;
        d.unten_gs = !c.from_bottom;  // the rods' side must not matter
        ASSERT_EQ(run_opening(), 0) << c.what;
        EXPECT_DOUBLE_EQ(d.l_ad_o, c.l_ad_o) << c.what;
        EXPECT_DOUBLE_EQ(d.l_ad_u, c.l_ad_u) << c.what;
        EXPECT_NEAR(d.raxk, c.raxk, 1e-5) << c.what;
        EXPECT_NEAR(d.rax1k, c.rax1k, 1e-5) << c.what;
        EXPECT_NEAR(d.rax2k, c.rax2k, 1e-5) << c.what;
        EXPECT_NEAR(d.raxheadk, 5.041854, 1e-5) << c.what;
        EXPECT_EQ(d.sc_riss_unten, c.lower_governs) << c.what;
        if (c.circular && !c.from_bottom) {
            // The example's utilisation: F_tV = 10 * 112 / 2400 * (3 - 112² / 600²) = 1.383739,
            // F_tM = 0.008 * 5000 / 244 = 0.163934 -> F_t90 = 1.547673 kN;
            // R_ax,d = 10.425365 * 0.9 / 1.3 = 7.217561 kN; eta = 1.547673 / 7.217561 = 0.214431.
            EXPECT_NEAR(d.zeilen_durchbruch[0].rax_d_screw, 7.217561, 1e-5);
            EXPECT_NEAR(d.eta_durchbruch, 0.214431, 1e-5);
        }
    }
}

// At least 4 d on both sides of both crack lines: one short side, at either line, leaves no capacity
// even where the other line has enough. Screw d 8 (4 d = 32), h 320.
TEST_F(CheckTest, ScrewsEmbeddedLessThanFourDiametersFailWithTwo)
{
    struct Case {
        const char* what;
        int circular, from_bottom;
        double h_ro, h_ru, l;
        double l_ad_o, l_ad_u;
    };
    const Case cases[] = {
        // l_ad_o = h_ro = 20 < 32, l_ad_u = 300 - 20 - 200 = 80
        {"upper short, from the top", 0, 0, 20, 100, 300, 20, 80},
        // l_ad_o = 60, l_ad_u = 240 - 60 - 160 = 20 < 32: the lower line alone is short
        {"lower short, from the top", 0, 0, 60, 100, 240, 60, 20},
        // from the bottom: l_ad_u = h_ru = 100, l_ad_o = 270 - 100 - 160 = 10 < 32
        {"upper short, from the bottom", 0, 1, 60, 100, 270, 10, 100},
        // circular from the top, h_d 160: l_ad_o = 60 + 0.15 * 160 = 84, l_ad_u = 220 - 60 - 136 = 24 < 32
        {"circular, lower short", 1, 0, 60, 100, 220, 84, 24},
    };
    for (const Case& c : cases) {
        SetUp();
        use_screw_position();
        d.typ_durchbruch = c.circular;
        d.h_ro = c.h_ro;
        d.h_ru = c.h_ru;
        d.sc_l = c.l;
        d.sc_lef = c.l - 10;
        d.unten_sc = c.from_bottom;
        d.raxk = 7.0;  // left from an earlier run
        ASSERT_EQ(run_opening(), 0) << c.what;
        EXPECT_DOUBLE_EQ(d.l_ad_o, c.l_ad_o) << c.what;
        EXPECT_DOUBLE_EQ(d.l_ad_u, c.l_ad_u) << c.what;
        EXPECT_EQ(d.raxk, 0.0) << c.what;
        EXPECT_EQ(d.zeilen_durchbruch[0].rax_d_screw, 0.0) << c.what;
        EXPECT_EQ(d.zeilen_durchbruch[0].eta, 2.0) << c.what;
        EXPECT_EQ(d.eta_durchbruch, 2.0) << c.what;
    }
}

// The screw's steel gets no k_mod: R_ax,d = min(k_mod R_ax,Holz,k / gamma_M, F_t,k / gamma_M2).
// GL28h (code 2, grade 4, rho_k 425) 200/580, h_ro 225, h_ru 215 (h_d 140), a 140; the fixture's
// screw type 14 d 8 (F_t,k 22 kN) with l 580, thread 570, one per side, from the top, no washer.
//   k_rho = (425/350)^0.8 = 1.168037; 11 * 8 * k_rho = 102.787 N/mm
//   upper line (225 deep, p 355): point 102.787 * 355 = 36.489 kN, head-side thread
//     min(570 + 225 - 580, 225 - 10) = 215: 102.787 * 215 = 22.099 kN -> 22.099 kN
//   lower line (365 deep, p 215): point 22.099 kN, head-side thread min(355, 355): 36.489 kN -> 22.099 kN
//   R_ax,Holz,k = 22.099266 kN > F_t,k = 22.0: R_ax,k = 22.0, the steel.
//   German set gamma_M 1.3 (accidental 1.0); the fixture's gamma_M2 1.25, accidental 1.15:
//   class 3, k_mod 0.9: min(0.9 * 22.099266 / 1.3 = 15.299491, 22 / 1.25 = 17.6) -> timber
//   class 4, k_mod 1.1: min(1.1 * 22.099266 / 1.3 = 18.699378, 17.6) -> steel 17.6 (not 1.1 * 22 / 1.3 = 18.615)
//   class 6, k_mod 1.1: min(1.1 * 22.099266 / 1.0 = 24.309190, 22 / 1.15 = 19.130435) -> steel (not 24.2)
TEST_F(CheckTest, ScrewSteelIsDesignedWithGammaM2WithoutKmod)
{
    struct Case {
        int kled;
        double kmod, rax_d, gamma_m2;   // gamma_m2 0: the timber gives R_ax,d
    };
    const Case cases[] = {{3, 0.9, 15.299491, 0.0}, {4, 1.1, 17.6, 1.25}, {6, 1.1, 19.130435, 1.15}};
    for (const Case& c : cases) {
        SetUp();
        use_long_screw_position();
        d.lasten[0] = load(90, 190, c.kmod, c.kled);
        ASSERT_EQ(run_opening(), 0) << c.kled;
        EXPECT_NEAR(d.rax_holz_k, 22.099266, 1e-5) << c.kled;
        EXPECT_NEAR(d.rax2_holz_k, d.sc_riss_unten ? 22.099266 : 36.489485, 1e-5) << c.kled;
        EXPECT_DOUBLE_EQ(d.sc_ftk, 22.0) << c.kled;
        EXPECT_DOUBLE_EQ(d.raxk, 22.0) << c.kled;
        EXPECT_NEAR(d.zeilen_durchbruch[0].rax_d_screw, c.rax_d, 1e-5) << c.kled;
        EXPECT_DOUBLE_EQ(d.zeilen_durchbruch[0].gamma_m2, c.gamma_m2) << c.kled;
    }
}

// The timber decides which crack line governs, not the capacity the steel caps: where F_t,k caps both
// lines the weaker timber still governs, since k_mod and gamma_M let the timber govern R_ax,d.
// GL28h (code 2, grade 4, rho_k 425) 160/800, h_ro 360, h_ru 300 (h_d 140), a 140; one screw type 14 d 8
// (F_t,k 22 kN) per side, l 750, thread 740, from the top, no washer: l_ad,o 360, l_ad,u = 750 - 500 = 250.
//   k_rho = (425/350)^0.8 = 1.168037; 11 * 8 * k_rho = 102.787282 N/mm; head 13 * 10² * k_rho = 1.518 kN
//   upper line (t1 360, p 390): point 102.787282 * 390 = 40.087 kN, head-side thread
//     min(740 + 360 - 750, 360 - 10) = 350: 35.975549 kN -> timber 35.975549 kN (> 22)
//   lower line (t1 500, p 250): point 102.787282 * 250 = 25.696820 kN, head-side thread
//     min(740 + 500 - 750, 490) = 490: 50.366 kN -> timber 25.696820 kN (> 22): the lower line governs.
//   Capped by F_t,k both lines give 22.0. Class 0, k_mod 0.6, gamma_M 1.3: R_ax,d = min(0.6 * 25.696820 / 1.3
//   = 11.860071, 22 / 1.25 = 17.6) = 11.860071 (the upper line's 0.6 * 35.975549 / 1.3 = 16.604099 is unsafe).
//   F_tV = 60 * 140 / 3200 * (3 - 140² / 800²) = 7.794609, F_tM = 0.008 * 80000 / 300 = 2.133333:
//   u = 9.927943 / 11.860071 = 0.837090.
TEST_F(CheckTest, ScrewCrackLineIsChosenByTheTimberWhereTheSteelCapsBoth)
{
    use_screw_position();
    d.b = 160;
    d.h = 800;
    d.h_ro = 360;
    d.h_ru = 300;
    d.a = 140;
    d.sc_l = 750;
    d.sc_lef = 740;
    d.n_sc = 1;
    d.mit_unterleg = 0;
    d.unten_sc = 0;
    d.lasten[0] = load(60, 80, 0.6, 0);
    ASSERT_EQ(run_opening(), 0);
    EXPECT_DOUBLE_EQ(d.l_ad_o, 360);
    EXPECT_DOUBLE_EQ(d.l_ad_u, 250);
    EXPECT_EQ(d.sc_riss_unten, 1);
    EXPECT_NEAR(d.rax_holz_k, 25.696820, 1e-5);
    EXPECT_NEAR(d.rax2_holz_k, 25.696820, 1e-5);
    EXPECT_NEAR(d.rax1k, 50.365768, 1e-5);
    EXPECT_DOUBLE_EQ(d.raxk, 22.0);
    EXPECT_NEAR(d.zeilen_durchbruch[0].rax_d_screw, 11.860071, 1e-5);
    EXPECT_DOUBLE_EQ(d.zeilen_durchbruch[0].gamma_m2, 0.0);   // the timber gives R_ax,d
    EXPECT_NEAR(d.eta_durchbruch, 0.837090, 1e-5);
}

// The rows keep their storage between runs of one position: a run after a change of the
// reinforcement's kind, or of the opening's shape, leaves no value of the earlier run behind.
TEST_F(CheckTest, RecalculationLeavesNoValueOfTheEarlierKind)
{
    auto reinforcement_fields = [](const OpeningCheckRow& r) {
        return std::vector<double>{r.fk1d, r.fk2d, r.rax_d_rod, r.gamma_m2, r.rt_d_rod, r.rax_d_screw,
                                   r.tau_ef_l, r.sigma_t_l, r.tau_ef_r, r.sigma_t_r, r.ftd,
                                   r.eta_steel_l, r.eta_bond_l, r.eta_steel_r, r.eta_bond_r,
                                   r.eta_tau_l, r.eta_tau_r, r.eta_sigma_l, r.eta_sigma_r};
    };
    d.verstaerkt = 1;
    d.verst_typ = 0;  // plates as in ReinforcementKinds: eta_sigma = 2.539033
    d.ftk_laschen = 10;
    ASSERT_EQ(run_opening(), 0);
    EXPECT_NEAR(d.zeilen_durchbruch[0].eta_sigma_r, 2.539033, 1e-6);

    use_rods();  // as in ReinforcementKinds: eta_bond = 0.481071, eta_steel = 0.303654
    ASSERT_EQ(run_opening(), 0);
    const OpeningCheckRow& rods = d.zeilen_durchbruch[0];
    EXPECT_NEAR(rods.eta_bond_l, 0.481071, 1e-6);
    EXPECT_NEAR(rods.eta_steel_r, 0.303654, 1e-6);
    for (double plate_value : {rods.fk2d, rods.ftd, rods.tau_ef_l, rods.sigma_t_r, rods.eta_tau_l, rods.eta_sigma_r})
        EXPECT_EQ(plate_value, 0.0);

    d.verstaerkt = 0;  // the checkpoint of the unreinforced opening: eta = 1.244624
    ASSERT_EQ(run_opening(), 0);
    EXPECT_NEAR(d.zeilen_durchbruch[0].eta, 1.244624, 1e-6);
    for (double value : reinforcement_fields(d.zeilen_durchbruch[0])) EXPECT_EQ(value, 0.0);

    // Shear: a circular opening's row has no value of its own at the left edge.
    ASSERT_EQ(d.check_shear_reduced_section(), 0);
    ASSERT_GT(d.zeilen_schub[0].eta_l, 0.0);
    d.typ_durchbruch = 1;
    ASSERT_EQ(d.check_shear_reduced_section(), 0);
    EXPECT_EQ(d.zeilen_schub[0].eta_l, 0.0);
    EXPECT_EQ(d.zeilen_schub[0].eta_r, d.zeilen_schub[0].eta);
}

// Only the part of a rod or screw inside the beam anchors it, and a side that ends before its crack line
// has no length there, not a negative one.
// Rods: h 400, h_ro = h_ru = 100 (h_d 200), rectangular, d_r 20: l_ad,min = max(0.5 * 20², 10 * 20) = 200.
//   from the top, l_e 450 > h: l_ad,o = h_ro = 100, l_ad,u = min(450, 400) - 100 - 200 = 100 (not 150)
//   from the top, l_e 400 = h: the same 100
//   from the bottom, l_e 450: l_ad,u = h_ru = 100, l_ad,o = 400 - 100 - 200 = 100
//   from the top, l_e 240: l_ad,u = 240 - 300 = -60: no length below the lower line, l_ad = 0 (not -60)
TEST_F(CheckTest, RodsCountOnlyInsideTheBeamAndNeverNegative)
{
    struct Case {
        const char* what;
        int from_bottom;
        double l_e, l_ad_o, l_ad_u, l_ad;
    };
    const Case cases[] = {
        {"from the top, longer than h", 0, 450, 100, 100, 100},
        {"from the top, exactly h", 0, 400, 100, 100, 100},
        {"from the bottom, longer than h", 1, 450, 100, 100, 100},
        {"from the top, ending above the lower line", 0, 240, 100, -60, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        use_rods();
        d.typ_durchbruch = 0;
        d.b = 200, d.h = 400, d.h_ro = 100, d.h_ru = 100, d.a = 200;
        d.d_r = 20;
        d.l_e = c.l_e;
        d.unten_gs = c.from_bottom;
        ASSERT_EQ(run_opening(), 0);
        EXPECT_DOUBLE_EQ(d.l_ad_o, c.l_ad_o);
        EXPECT_DOUBLE_EQ(d.l_ad_u, c.l_ad_u);
        EXPECT_DOUBLE_EQ(d.l_ad, c.l_ad);
        EXPECT_EQ(d.lad_zu_kurz, 1);   // 100 < 200 and 0 < 200
        // No resistance from a negative length: R_ax,d = π d_r l_ad f_k1,d is never below 0.
        for (const OpeningCheckRow& r : d.zeilen_durchbruch) EXPECT_GE(r.rax_d_rod, 0.0);
    }
}

// Screws: the fixture's h 320, h_ro 60, h_ru 100 (h_d 160), d 8 (4 d = 32), from the top.
//   l 400 > h: l_ad,o = 60, l_ad,u = min(400, 320) - 60 - 160 = 100 (not 180); the lower crack line lies
//   t_1 = min(l, h) - l_ad,u = 320 - 100 = 220 deep from the head's face (not 400 - 100 = 300)
//   l 320 = h: the same lengths and depth.
TEST_F(CheckTest, ScrewsCountOnlyInsideTheBeam)
{
    for (const double l : {400.0, 320.0}) {
        SCOPED_TRACE(l);
        SetUp();
        use_screw_position();
        d.typ_durchbruch = 0;
        d.sc_l = l;
        d.sc_lef = l - 10;
        d.unten_sc = 0;
        ASSERT_EQ(run_opening(), 0);
        EXPECT_DOUBLE_EQ(d.l_ad_o, 60);
        EXPECT_DOUBLE_EQ(d.l_ad_u, 100);
        EXPECT_DOUBLE_EQ(d.sc_linien[0].t1, 60);
        EXPECT_DOUBLE_EQ(d.sc_linien[1].t1, 220);
    }
}

// A screw that ends before the lower crack line has no length beyond it: the fixture's h_ro 60, h_d 160,
// l 150 from the top gives l_ad,u = 150 - 60 - 160 = -70; the rule names l_ad = 0 mm < 4 d = 32 mm.
TEST_F(CheckTest, ScrewEndingBeforeACrackLineNamesNoNegativeLength)
{
    use_screw_position();
    d.typ_durchbruch = 0;
    d.sc_l = 150;
    d.sc_lef = 140;
    d.unten_sc = 0;
    ASSERT_EQ(run_opening(), 0);
    EXPECT_DOUBLE_EQ(d.l_ad_u, -70);
    const DetailingBreach b = detailing_breach(d);
    EXPECT_EQ(int(b.rule), int(DetailingRule::ScrewEmbedment));
    EXPECT_DOUBLE_EQ(b.have, 0.0);
    EXPECT_NE(detailing_breach_text(b, '.').find("(l_ad = 0 mm < 4 d = 32 mm"), std::string::npos) << detailing_breach_text(b, '.');
}
