// The printed calculation written end to end for three positions, the error section, and lists
// that cannot be written.
#include "../fasteners/product_rows.h"
#include "test_print_fixture.h"
#include "pdf_text.h"

#include "core/position_file.h"
#include "materials/fastener_type_names.h"
#include "platform/os/c_numeric.h"
#include "platform/viewer/oli_viewer.h"

#include "national_annex/nad_current.h"
#include "national_annex/nad_list.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QProgressDialog>
#include <QStandardPaths>
#include <QTimer>
#include <csignal>
#include <functional>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// The codes of the maker's listed products, as the print names its design rules ("14/15").
static const std::string kAssyCodes = maker_type_codes(FT_ASSY_VG_Z);

using Rows = std::vector<std::vector<std::string>>;

// Unreinforced rectangular opening in C24 (fixture): b 120, h 240, h_ro = h_ru = 70, a 100;
// load "L": V_d 10 kN, M_d 5 kNm at both edges, k_mod 0.9, class 3, gamma_M 1.3.
TEST_F(PrintTest, UnreinforcedRectangularInSolidTimber)
{
    const std::string s = print();

    // Header, input data and the corner rule of a rectangular opening.
    EXPECT_TRUE(has(s, "#CONTENTS\n Position 7: Träger über Flur \n"));
    EXPECT_TRUE(has(s, "K7-TVO52 Version"));
    EXPECT_TRUE(has(s, "1. Eingabedaten"));
    EXPECT_TRUE(has(s, "Trägerdurchbruch rechteckig unverstärkt gemäß DIN EN 1995-1-1/NA:2013-08, NCI NA.6.7"));
    EXPECT_TRUE(has(s, u8"Balken aus Nadelvollholz, C24 (S10) ╬b120/240 mm╬r, ╦╬\\k╬r = 350 kg/m╬/3╬r, NKL 1"));
    EXPECT_TRUE(has(s, u8"h╬\\ro╬r = 70 mm, h╬\\ru╬r = 70 mm, a = 100 mm"));
    EXPECT_TRUE(has(s, "Die Ecken des Durchbruchs sind auszurunden mit r ≥ 15 mm"));
    EXPECT_TRUE(has(s, u8"lichter Abstand benachbarter Durchbrüche l╬\\z╬r ≥ max(1.5 h; 300 mm)"));
    EXPECT_FALSE(has(s, "wurde mit k"));   // solid timber: no size-factor line
    // Drawing: K = 3 a = 300; s' = min(17 / (300 + 2.4 r), 12 / (240 + 1.8 r)) converges to
    // 12 / (240 + 1.8 / s') -> s' = (12 - 1.8) / 240 = 0.0425 cm/mm; 1/25 = 0.04 <= 0.0425 < 1/20:
    // 1 cm of paper holds 25 mm of the beam, the scale 1:2.5.
    EXPECT_TRUE(has(s, u8"╬bAnsicht Maßstab 1:2.5╬r, Längeneinheit in [mm]"));
    EXPECT_TRUE(has(s, "#SHOWGRAFIC"));

    // Forces table: Nr, name, N/V/M left, N/V/M right, class text, k_mod, gamma_M.
    const Rows forces = table_rows(s, "Schnittgrößen");
    ASSERT_EQ(forces.size(), 1u);
    EXPECT_EQ(forces[0], (std::vector<std::string>{"1", "L", "0.00", "10.00", "5.00", "0.00", "10.00", "5.00",
                                                   "kurz", "0.900", "1.30"}));

    // Opening: f_t90,d = 0.4 * 0.9 / 1.3 = 0.276923; R = 0.001 * 0.5 * 170 * 120 * 1 * 0.276923 = 2.824615
    //   F_tV = 10 * 100 / 960 * (3 - 100² / 240²) = 2.944155, F_tM = 0.008 * 5000 / 70 = 0.571429,
    //   F_t90 = 3.515584, eta = 3.515584 / 2.824615 = 1.244624
    EXPECT_TRUE(has(s, u8"l╬\\t,90╬r = 0.5 (h╬\\d╬r + h) = 170 mm, k╬\\t,90╬r = min{1; (450 mm / h)╬/0.5╬r} = 1 "
                       u8"(DIN EN 1995-1-1/NA, NCI NA.6.7)\n"));
    EXPECT_FALSE(has(s, u8"Kreisförmiger Durchbruch"));
    EXPECT_TRUE(has(s, u8"f╬\\t,90,k╬r = 0.400 N/mm╬/2╬r, zul F╬\\t,90,d╬r = 0.5 l╬\\t,90╬r b k╬\\t,90╬r f╬\\t,90,d╬r "
                       u8"mit b = 120 mm, u = F╬\\t,90,d╬r / zul F╬\\t,90,d╬r\n"));
    EXPECT_TRUE(has(s, u8"F╬\\t,90,d╬r = F╬\\tV,d╬r + F╬\\tM,d╬r je Rand (DIN EN 1995-1-1/NA, NCI NA.6.7)\n"));
    const Rows opening = table_rows(s, "Querzug am Durchbruch");
    ASSERT_EQ(opening.size(), 1u);
    EXPECT_EQ(opening[0], (std::vector<std::string>{"1", "0.277", "2.825", "2.944", "0.5714", "3.516", "1.245", "2.944",
                                                    "0.5714", "3.516", "1.245", "1.245"}));
    EXPECT_TRUE(has(s, u8"u╬\\max╬r = 1.245 > 1.009 ê ╬{C 1 230 0 0}╬Hnicht ok. !!╬{C 768}"));

    // Bending: f_m,d = 24 * 0.9 / 1.3 = 16.615385; sigma_m,o = -5e6 / 1068666.7 = -4.678727,
    //   delta_o = -0.25e6 / 98000 = -2.551020, sigma_o = -7.229747; eta = 7.229747 / 16.615385 = 0.435124
    EXPECT_TRUE(has(s, "Biegung am Durchbruch"));
    // z_s = (8400 * 205 + 8400 * 35) / 16800 = 120; I_nz = 120 (2 * 70³ / 12 + 2 * 70 * 85²) = 12824 cm⁴;
    // W_no = 128240000 / 120 = 1068.67 cm³ (1068.7 gives -5000 / 1068.7 = -4.679 again), W_o = 120 * 70² / 6 = 98 cm³.
    EXPECT_TRUE(has(s, u8"= 120 mm ab Oberkante mit A╬\\o╬r = b h╬\\ro╬r = 8400 mm╬/2╬r"));
    EXPECT_TRUE(has(s, u8"(h - z╬\\s╬r - h╬\\ru╬r/2)╬/2╬r] = 12824 cm╬/4╬r\n"));
    EXPECT_TRUE(has(s, u8"W╬\\no╬r = I╬\\nz╬r / z╬\\s╬r = 1068.7 cm╬/3╬r, W╬\\nu╬r = I╬\\nz╬r / (h - z╬\\s╬r) = 1068.7 "
                       u8"cm╬/3╬r, W╬\\o╬r = b h╬\\ro╬r╬/2╬r / 6 = 98 cm╬/3╬r"));
    // What the table's stresses are formed from: A_n = 120 * (70 + 70) = 16800 mm², the chords' share of
    // V_d over a/2 (delta_o = 10 * 0.05 * 70 / 140 = 0.25 kNm above).
    EXPECT_TRUE(has(s, u8"N╬\\d╬r, V╬\\d╬r, M╬\\d╬r: Mittel aus linkem und rechtem Rand; A╬\\n╬r = b (h╬\\ro╬r + "
                       u8"h╬\\ru╬r) = 16800 mm╬/2╬r\n"));
    EXPECT_TRUE(has(s, u8"╠╬\\N,d╬r = N╬\\d╬r / A╬\\n╬r, ╠╬\\M,o,d╬r = -M╬\\d╬r / W╬\\no╬r, ╠╬\\M,u,d╬r = M╬\\d╬r / "
                       u8"W╬\\nu╬r\n"));
    EXPECT_TRUE(has(s, u8"úM╬\\o,d╬r = |V╬\\d╬r| a/2 h╬\\ro╬r / (h╬\\ro╬r + h╬\\ru╬r), úM╬\\u,d╬r = |V╬\\d╬r| a/2 "
                       u8"h╬\\ru╬r / (h╬\\ro╬r + h╬\\ru╬r)\n"));
    EXPECT_TRUE(has(s, u8"╓╬\\m,d╬r = ╒╬\\max╬r 1.5 |V╬\\d╬r| / A╬\\ef╬r\n"));
    EXPECT_TRUE(has(s, u8"╒╬\\max╬r = 1.84 (1 + a/h) (h╬\\d╬r/h)╬/0.2╬r = 2.188 mit a = 100 mm, h = 240 mm, "
                       u8"h╬\\d╬r = 100 mm (DIN EN 1995-1-1/NA, NCI NA.6.7)\n"));
    const Rows bending = table_rows(s, "Biegung am Durchbruch");
    ASSERT_EQ(bending.size(), 1u);
    ASSERT_EQ(bending[0].size(), 14u);
    EXPECT_EQ(bending[0][1], "16.62");
    EXPECT_EQ(bending[0][5], "-4.679");
    EXPECT_EQ(bending[0][7], "-2.551");
    EXPECT_EQ(bending[0][9], "-7.230");
    // An unreinforced opening in solid timber breaks a rule: a utilisation that would pass (0.435) is no
    // verdict, and the section's u cells say so.
    EXPECT_EQ(bending[0][11], "n.n.");
    EXPECT_EQ(bending[0][13], "n.n.");
    EXPECT_TRUE(has(s.substr(s.find("Biegung am Durchbruch")), "\n n.n.: nicht nachweisbar\n"));
    EXPECT_TRUE(has(s, u8"u╬\\max╬r nicht nachweisbar: Regel nicht eingehalten ê ╬{C 1 230 0 0}╬Hnicht ok. !!"));
    EXPECT_FALSE(has(s, u8"╬Hok."));

    // Shear: k_cr = 2.0 / 4.0, A_ef = 0.5 * 140 * 120 = 8400; kappa = 1.84 * (1 + 100/240) * (100/240)^0.2
    //   = 2.187962; tau = 1500 * 2.187962 * 10 / 8400 = 3.907075; f_v,d = 4 * 0.9 / 1.3 = 2.769231;
    //   eta = 1.410889
    EXPECT_TRUE(has(s, u8"Balkenbreite b = 120 mm, Höhe des reduzierten Querschnitts h╬\\ef╬r = h╬\\ro╬r + "
                       u8"h╬\\ru╬r = 140 mm\n"));
    EXPECT_TRUE(has(s, u8"k╬\\cr╬r = 2.0 / f╬\\v,k╬r = 2.0 / 4.00 = 0.5 (DIN EN 1995-1-1/NA, NCI zu 6.1.7(2)) ê "
                       u8"A╬\\ef╬r = b h╬\\ef╬r k╬\\cr╬r = 8400 mm╬/2╬r\n"));
    const Rows shear = table_rows(s, "Schub am reduzierten Querschnitt");
    ASSERT_EQ(shear.size(), 1u);
    EXPECT_EQ(shear[0], (std::vector<std::string>{"1", "2.77", "10.00", "3.907", "1.411", "10.00", "3.907", "1.411",
                                                  "1.411"}));

    // Summary: no verdict of a position that breaks a rule; the rule with its values.
    EXPECT_TRUE(has(s, "3. Zusammenfassung"));
    EXPECT_TRUE(has(s, u8"╬bGesamtausnutzung aller Nachweise u╬\\max,Ges╬r╬b nicht nachweisbar: Regel nicht "
                       u8"eingehalten ê ╬{C 1 230 0 0}"));
    EXPECT_TRUE(has(s, u8"Nicht eingehalten: unverstärkt nicht in Nadel- oder Laubholz: Balken aus Nadelholz "
                       u8"ê ╬{C 1 230 0 0}╬Hnicht ok. !!"));
    EXPECT_FALSE(has(s, "Fehlermeldungen"));

    // The plot file beside the list, opened and closed once.
    const std::string plot = testutil::read_file(dir.file("POS01.SPF"));
    ASSERT_FALSE(plot.empty());
    EXPECT_TRUE(has(plot, "Ansicht M 1:25"));
    EXPECT_EQ(plot.compare(plot.size() - 6, 6, "*EOI\n\n"), 0);
}

// The forces table under a set with the German annex and under one without: class 5 is
// "kurz/sehr kurz" under both, as the reading's note names the class whose k_mod it takes; its k_mod is the one the calculation takes (C24, NKL 1, EN 1995-1-1 Table 3.1: kurz 0.9,
// sehr kurz 1.1; the class-5 switch of Table NA.1 (b) takes their mean, 1.0, else "kurz"). The row
// number is headed "Nr", the partial factor γ_M.
TEST_F(PrintTest, ForcesTableNamesClassFiveAsItsSetOffersIt)
{
    const struct { int country, own_class5; const char* text; const char* kmod; } cases[] = {
        {1, 1, "kurz/sehr kurz", "1.000"},
        {1, 0, "kurz/sehr kurz", "0.900"},
        {0, 0, "kurz/sehr kurz", "0.900"},
        {0, 1, "kurz/sehr kurz", "1.000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.country) + " " + std::to_string(c.own_class5));
        SetUp();
        ec5_.country = c.country;
        ec5_.kmod_na1_note_b = c.own_class5;
        d.lasten[0].kled = 5;
        const std::string s = print();
        const Rows forces = table_rows(s, u8"Schnittgrößen");
        ASSERT_EQ(forces.size(), 1u);
        const std::vector<std::string>& row = forces[0];
        ASSERT_GE(row.size(), 11u);
        std::string text;   // the class text may hold a blank
        for (size_t i = 8; i + 2 < row.size(); ++i) text += (text.empty() ? "" : " ") + row[i];
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(row[row.size() - 2], c.kmod);
        const size_t from = s.find("#SHOWTABLE", s.find(u8"Schnittgrößen")), to = s.find("#END_OF_TEXT", from);
        ASSERT_NE(from, std::string::npos);
        const std::string table = s.substr(from, to - from);
        EXPECT_TRUE(has(table, u8"└╬\\M╬r")) << table;
        EXPECT_FALSE(has(table, "Nr.")) << table;
    }
}

// A deep beam lowers the tension capacity by k_t,90 and a round opening enters F_t,V with 0.7 h_d:
// both are printed, so that "zul F_t,90,d" and F_tV,d can be worked again from the print.
TEST_F(PrintTest, UnreinforcedOpeningPrintsKt90AndTheRoundOpeningsDepth)
{
    // Round, h 600, h_ro = h_ru = 255 (h_d 90): k_t,90 = (450 / 600)^0.5 = 0.866025; h_r = 255 + 0.15 * 90
    //   = 268.5; l_t,90 = 0.353 * 90 + 300 = 331.77; 0.7 h_d = 63.
    //   F_tV = 10 * 63 / 2400 * (3 - 63² / 600²) = 0.784356; R = 0.001 * 0.5 * 331.77 * 120 = 19.9062
    //   * 0.866025 = 17.23934 * 0.276923 = 4.773964 (f_t,90,d = 0.4 * 0.9 / 1.3)
    d.typ_durchbruch = 1;
    d.h = 600;
    d.h_ro = d.h_ru = 255;
    d.a = 90;
    const std::string s = print();
    // l_t,90 exact, k_t,90 with the digits zul F_t,90,d takes (0.866 gives 4.774 again).
    EXPECT_TRUE(has(s, u8"l╬\\t,90╬r = 0.353 h╬\\d╬r + 0.5 h = 331.77 mm, k╬\\t,90╬r = min{1; (450 mm / h)╬/0.5╬r} = "
                       u8"0.866 (DIN EN 1995-1-1/NA, NCI NA.6.7)\n"));
    EXPECT_TRUE(has(s, u8"h = 600 mm, h╬\\d╬r = h - h╬\\ro╬r - h╬\\ru╬r = 90 mm, h╬\\d,V╬r = 0.7 h╬\\d╬r = 63 mm, "
                       u8"h╬\\r╬r = min{h╬\\ro╬r; h╬\\ru╬r} + 0.15 h╬\\d╬r = 268.5 mm\n"));
    EXPECT_FALSE(has(s, u8"úM╬\\o,d╬r"));   // a round opening's chords carry no local moment
    // Shear at the circle's centre without kappa_max: C24 f_v,k = 4.0, k_cr = 2.0 / 4.0 = 0.5,
    //   A_ef = 0.5 * 510 * 120 = 30600 mm²; tau = 1.5 * 10000 / 30600 = 0.490196; f_v,d = 4 * 0.9 / 1.3
    //   = 2.769231; u = 0.177015
    EXPECT_TRUE(has(s, u8"╓╬\\m,d╬r = 1.5 |V╬\\d╬r| / A╬\\ef╬r; V╬\\d╬r: Mittel aus linkem und rechtem Rand\n"));
    const Rows shear = table_rows(s, "Schub am reduzierten Querschnitt");
    ASSERT_EQ(shear.size(), 1u);
    // An unreinforced opening in solid timber breaks a rule: u = 0.177 is shown as not verifiable.
    EXPECT_EQ(shear[0], (std::vector<std::string>{"1", "2.77", "10.00", "0.490", "n.n."}));
    const Rows opening = table_rows(s, "Querzug am Durchbruch");
    ASSERT_EQ(opening.size(), 1u);
    EXPECT_EQ(opening[0][2], "4.774");
    EXPECT_EQ(opening[0][3], "0.78");
}

// Circular opening in GL24h (code 2, grade 2) with two glued-in B500 rods d 12 whose anchorage is too
// short: b 140, h 500, h_ro = h_ru = 150 (h_d 200), a 200, l_e 400 from the top.
//   l_ad_o = 150 + 0.15 * 200 = 180, l_ad_u = 400 - 150 - 0.85 * 200 = 80 -> l_ad 80 < max(72, 120).
TEST_F(PrintTest, CircularInGlulamWithRodsTooShort)
{
    d.typ_durchbruch = 1;
    d.holzart = 2;
    d.holzguete = 2;
    d.b = 140;
    d.h = 500;
    d.h_ro = d.h_ru = 150;
    d.a = 200;
    d.verstaerkt = 1;
    d.verst_typ = 1;
    d.d_r = 12;
    d.fest_gs = 1044;
    d.l_e = 400;
    d.n_gs = 2;
    d.lasten[0] = load(20, 10, 0.9, 3);
    d.lasten[0].name = "Lastfall Eigengewicht+Schnee";   // 28 bytes, cut to 15 in its cell with the mark
    const std::string s = print();

    EXPECT_TRUE(has(s, "Trägerdurchbruch kreisförmig mit eingeklebten Stahlstäben gemäß DIN EN 1995-1-1/NA:2013-08, "
                       "NCI NA.6.8.4"));
    EXPECT_FALSE(has(s, "Die Ecken des Durchbruchs"));
    // k_h = min((600 / 500)^0.1, 1.1) = 1.018399; f_m,k = 24 * 1.018399 = 24.44
    EXPECT_TRUE(has(s, u8"f╬\\m,k╬r = 24.44 N/mm╬/2╬r"));
    EXPECT_TRUE(has(s, u8"f╬\\m,k╬r und f╬\\t,k╬r wurden mit k╬\\h╬r = 1.0184 erhöht"));
    // Two rods at each edge of the opening, as the design counts them.
    EXPECT_TRUE(has(s, "Verstärkung durch 2 eingeklebte Stahlstäbe je Seite"));
    // Rods are spaced as fitted bolts at angle 0: a_3,c = a_2 = a_4,c = 3 d = 36 mm.
    EXPECT_TRUE(has(s, u8"d╬\\r╬r = 12 mm, l╬\\e╬r = 400 mm╬r, BST500A/B\n"));
    EXPECT_TRUE(has(s, u8"a╬\\3,c╬r = 3 d╬\\r╬r = 36 mm, a╬\\2╬r = 3 d╬\\r╬r = 36 mm, a╬\\4,c╬r = 3 d╬\\r╬r = 36 mm "
                       u8"(Mindestabstände von Stabdübeln, DIN EN 1995-1-1, Tab. 8.5, α = 0)\n"));
    EXPECT_TRUE(has(s, u8"lichter Abstand benachbarter Durchbrüche l╬\\z╬r ≥ max(h; 300 mm)"));

    const Rows forces = table_rows(s, "Schnittgrößen");
    ASSERT_EQ(forces.size(), 1u);
    EXPECT_EQ(forces[0][1], "Lastfall");
    EXPECT_EQ(forces[0][2], "Eigen~");   // "Lastfall Eigen~": 15 bytes
    EXPECT_EQ(forces[0][3], "0.00");

    // h_r = 150 + 0.15 * 200 = 180; l_t90 = 0.353 * 200 + 250 = 320.6; N_R,k = 0.001 * 113.097 * 500 = 56.55
    // From the top: l_ad,o = 150 + 30 = 180, l_ad,u = 400 - 150 - 170 = 80 governs; f_k1,k = 4.0.
    EXPECT_TRUE(has(s, u8"l╬\\e╬r = 400 mm von oben: l╬\\ad,o╬r = h╬\\ro╬r + 0.15 h╬\\d╬r = 180 mm über der oberen "
                       u8"Risslinie, l╬\\ad,u╬r = l╬\\e╬r - h╬\\ro╬r - 0.85 h╬\\d╬r = 80 mm unter der unteren Risslinie\n"));
    EXPECT_TRUE(has(s, u8"f╬\\k1,k╬r = 4 N/mm╬/2╬r (l╬\\ad╬r ≤ 250 mm, DIN EN 1995-1-1/NA, Tabelle NA.12), "
                       u8"f╬\\t,90,k╬r = 0.500 N/mm╬/2╬r, n = 2 je Seite\n"));
    // The bar's f A is its steel's tensile value (no N_R,k); A = 113.0973 mm² (113.097 gives 56.5485), f A = 56.549 kN with the third
    // decimal N_R,d = 56.549 / 1.25 = 45.239 takes (56.55 / 1.25 = 45.240 is one unit off).
    EXPECT_TRUE(has(s, u8"Stahl: f╬\\yk╬r ∙ A╬\\s╬r = 500 N/mm╬/2╬r ∙ 113.0973 mm╬/2╬r = 56.549 kN (f╬\\yk╬r: B500, DIN 488-1; "
                       u8"A╬\\s╬r = π d╬\\r╬r╬/2╬r/4)\n"))
        << paragraph_having(paragraph_list(s), "Stahl: f");
    // The capacities' formation, with the set's γ_M2 (1.25, accidental 1.15 for both accidental classes:
    // R_t,d below is 56.55 / 1.25); a reinforcing bar without k_2.
    EXPECT_TRUE(has(s, u8"F╬\\t90R,d╬r = π d╬\\r╬r l╬\\ad╬r f╬\\k1,d╬r, N╬\\R,d╬r = f╬\\yk╬r A╬\\s╬r / └╬\\M2╬r mit "
                       u8"└╬\\M2╬r = 1.25 (KLED außergewöhnlich, Erdbeben: 1.15)\n"));
    EXPECT_TRUE(has(s, u8"\n u = F╬\\t,90,d╬r / (n min{F╬\\t90R,d╬r; N╬\\R,d╬r})\n"));
    EXPECT_TRUE(has(s, u8"h╬\\d,V╬r = 0.7 h╬\\d╬r = 140 mm, h╬\\r╬r = min{h╬\\ro╬r; h╬\\ru╬r} + 0.15 h╬\\d╬r = 180 mm\n"));
    // Per edge: h_d' = 0.7 * 200 = 140, F_tV = 20 * 140 / 2000 * (3 - 0.0784) = 4.090240,
    //   F_tM = 0.008 * 10000 / 180 = 0.444444, F_t90 = 4.534684; f_t90,d = 0.5 * 0.9 / 1.3 = 0.346154;
    //   f_k1,d = 4 * 0.9 / 1.3 = 2.769231; R_ax,d = 0.00314159 * 2.769231 * 80 * 12 = 8.351774;
    //   R_t,d = 56548.67 / 1250 = 45.238934; eta = max(4.534684 / 16.703548, 4.534684 / 90.477868) = 0.271484
    const Rows opening = table_rows(s, "Querzug am Durchbruch");
    ASSERT_EQ(opening.size(), 1u);
    // The anchorage rule is not met: the edges' 0.271 are shown as not verifiable.
    EXPECT_EQ(opening[0], (std::vector<std::string>{"1", "0.346", "2.769", "8.352", "45.239", "4.09", "0.44", "4.53",
                                                    "n.n.", "4.09", "0.44", "4.53", "n.n.", "n.n."}));
    // The failed anchorage rule with its values in red before the closing line, which names the rule
    // instead of the 2.0 the checks set: as the input data state it, the far side 80 < 120 mm and the
    // length l_e = 400 < 150 + 0.85 * 200 + 120 = 440 mm.
    const std::string whole = joined_paragraphs(s);
    const size_t rule = whole.find(as_listed(
        u8"Verankerungslänge l_ad ≥ max{0.5 d_r²; 10 d_r} = 120 mm je Risslinie: l_ad,o = h_ro + 0.15 h_d = 180 mm, "
        u8"l_ad,u = l_e - h_ro - 0.85 h_d = 80 mm; l_ad = min{l_ad,o; l_ad,u} an der unteren Risslinie, "
        u8"l_e ≥ h_ro + 0.85 h_d + max{0.5 d_r²; 10 d_r} = 440 mm nicht eingehalten (l_ad = 80 mm < 120 mm) "
        u8"ê ╬{C 1 230 0 0}"),
        whole.find(u8"Querzug am Durchbruch"));
    const size_t closing = whole.find(u8"u╬\\max╬r nicht nachweisbar: Konstruktionsregel nicht eingehalten ê");
    EXPECT_FALSE(has(s, u8"u╬\\max╬r = 2.000"));
    ASSERT_NE(rule, std::string::npos);
    ASSERT_NE(closing, std::string::npos);
    EXPECT_LT(rule, closing);

    // Bending of a circular opening: 12 columns, no chord stresses.
    const Rows bending = table_rows(s, "Biegung am Durchbruch");
    ASSERT_EQ(bending.size(), 1u);
    EXPECT_EQ(bending[0].size(), 12u);
    EXPECT_TRUE(has(s, u8"(h - z╬\\s╬r - h╬\\ru╬r/2)╬/2╬r] = 136500 cm╬/4╬r"));   // 140 * (2 * 150³/12 + 2 * 150 * 175²) = 1.365e9 mm⁴

    // Shear in the circle's centre without kappa: k_cr = 2.5 / 3.5, A_ef = 0.714286 * 300 * 140 = 30000;
    //   kappa = 1.84 * 1.4 * 0.4^0.2 = 2.144657; tau = 1500 * 20 / 30000 = 1.000;
    //   f_v,d = 3.5 * 0.9 / 1.3 = 2.423077; eta = 0.412698
    EXPECT_TRUE(has(s, "Schub am reduzierten Querschnitt in Kreismitte"));
    EXPECT_TRUE(has(s, u8"Die Erhöhung der Schubspannungen durch ╒╬\\max╬r = 2.145 wird nicht berücksichtigt!"));
    const Rows shear = table_rows(s, "in Kreismitte");
    ASSERT_EQ(shear.size(), 1u);
    EXPECT_EQ(shear[0], (std::vector<std::string>{"1", "2.42", "20.00", "1.000", "n.n."}));   // 0.413, rule broken

    EXPECT_TRUE(has(s, u8"Gesamtausnutzung aller Nachweise u╬\\max,Ges╬r╬b nicht nachweisbar: Konstruktionsregel nicht "
                       u8"eingehalten ê"));
}

// Two fully threaded screws (type 14, d 8, d1 5.3, dk 10, l 300, thread 290) with washer D 28 in
// GL28h (code 2, grade 4, rho_k 425): b 160, h 320, h_ro 60, h_ru 100 (h_d 160), from the top.
//   k_rho = (425/350)^0.8 = 1.168037; R_ax1 = 11 * 8 * min(290 + 240 - 300, 60 - 10) * k_rho = 5.139 kN;
//   R_ax2 = min(11 * 8 * 240 * k_rho, 22000 N) = 22.000 kN; head with washer 10 * 28² * k_rho = 9.157 kN;
//   R_ax,k = min(22.000, max(5.139, 9.157)) = 9.157; R_ax,d = 9.157412 * 0.9 / 1.3 = 6.339747.
//   F_tV = 10 * 160 / 1280 * (3 - 0.25) = 3.4375, F_tM = 0.008 * 5000 / 60 = 0.666667, F_t90 = 4.104167;
//   eta = 4.104167 / (2 * 6.339747) = 0.323685
// A countersunk screw names the kind of its washer; the other heads name only its diameter.
TEST_F(PrintTest, CountersunkScrewNamesItsWashersKind)
{
    const struct {
        int kind;
        const char* line;
    } cases[] = {{WASHER_PRESSED, "gepresste Unterlegscheibe D = 28 mm"},
                 {WASHER_TURNED, "gedrehte Unterlegscheibe D = 28 mm"}};
    for (const auto& c : cases) {
        use_screw_position();
        d.d_schraube = -1;
        d.typ_schraube = FT_ASSY_VG_S;
        d.mit_unterleg = 1;
        d.unterleg_art = c.kind;
        EXPECT_TRUE(has(print(), c.line)) << c.line;
    }
}

TEST_F(PrintTest, ScrewsWithWasher)
{
    use_screw_position();
    d.d_schraube = -1;   // keep the screw data below, whatever tables are loaded
    d.mit_unterleg = 1;
    const std::string s = print();

    EXPECT_TRUE(has(s, "Trägerdurchbruch rechteckig mit Verstärkungen durch Vollgewindeschrauben gemäß"));
    EXPECT_TRUE(has(s, "Verstärkung durch 2 Vollgewindeschrauben je Seite, "));
    EXPECT_TRUE(has(s, ", 8 x 300 mm"));
    // Predrilled screws d = 8 at angle 0: a_3,c = 7 d = 56, a_2 = a_4,c = 3 d = 24 (the print derives them).
    // d_1 and d_k name their table row; the spacings are those of pre-drilled nails (the fastener design's).
    EXPECT_TRUE(has(s, u8"d╬\\1╬r = 5.3 mm, d╬\\k╬r = 10 mm aus ec5_assy_plus_vg_z.dat, Zeile d = 8 mm ("));
    EXPECT_TRUE(has(s, u8"a╬\\3,c╬r = 7 d = 56 mm, a╬\\2╬r = 3 d = 24 mm, a╬\\4,c╬r = 3 d = 24 mm (Mindestabstände "
                       u8"vorgebohrter Nägel nach der Schraubenbemessung, DIN EN 1995-1-1, Tab. 8.2, α = 0)\n"));
    EXPECT_TRUE(has(s, "aus Kohlenstoffstahl, vorgebohrt"));
    EXPECT_TRUE(has(s, u8"Unterlegscheibe D = 28 mm für d = 8 mm: Reihe 0 der Scheibentabelle der Schraubenbemessung "
                       u8"(Herkunft der Reihe nicht belegt)\n"));
    // The lower crack line governs (test_check_reinforcement: ScrewsWithAndWithoutWasher): 220 mm of the
    // screw above it, l_ad,u = 300 - 60 - 160 = 80 mm below; R_ax,k = 11 * 8 * 80 * 1.168037 = 8.223 kN.
    EXPECT_TRUE(has(s, u8"l = 300 mm von oben: l╬\\ad,o╬r = h╬\\ro╬r = 60 mm über der oberen Risslinie, l╬\\ad,u╬r = "
                       u8"l - h╬\\ro╬r - h╬\\d╬r = 80 mm unter der unteren Risslinie\n"));
    // f_ax = 11, k_ρ = (425 / 350)^0.8 = 1.168037; both crack lines are worked:
    //   upper t_1 = 60, p = 240: l_ef,2 = min(290; 240) = 240, l_ef,1 = min(290 + 60 - 300; 60 - 10) = 50,
    //     R_ax1,k = 11 * 8 * 50 * k_ρ = 5.139, R_ax2,k = 11 * 8 * 240 * k_ρ = 24.669, head 9.157,
    //     R_ax,Holz,k = min(24.669; max(5.139; 9.157)) = 9.157 (the head);
    //   lower t_1 = 220, p = 80: l_ef,2 = 80, l_ef,1 = min(290 + 220 - 300; 220 - 10) = 210,
    //     R_ax1,k = 21.585, R_ax2,k = 8.223, R_ax,Holz,k = min(8.223; max(21.585; 9.157)) = 8.223.
    // 8.223 < 9.157: the lower line governs. F_t,k 22 kN above the timber's.
    // k_ρ with the digits both lines need: 11 * 8 * 240 * 1.168 = 24.668 would not give 24.669 again.
    EXPECT_TRUE(has(s, u8"f╬\\ax,k╬r = 11.00 N/mm╬/2╬r für d = 8 mm (Schraubenbemessung Typ " + kAssyCodes + u8", nicht gegen "
                       u8"ETA-11/0190 geprüft; nur mit nationalem Anhang), k╬\\╦╬r = (╦╬\\k╬r / 350)╬/0.8╬r = 1.16804\n"));
    EXPECT_TRUE(has(s, u8"l = 300 mm, l╬\\g╬r = 290 mm (Gewinde aus ec5_assy_plus_vg_z.dat, Zeile d = 8 mm: l - l╬\\g╬r = 10 mm "
                       u8"kopfseitig abgezogen)"));
    EXPECT_TRUE(has(s, u8"l╬\\ef,2╬r = min{l╬\\g╬r; p}, l╬\\ef,1╬r = min{l╬\\g╬r + t╬\\1╬r - l; t╬\\1╬r - 10 mm} "
                       u8"(10 mm: Gewindeende kopfseitig nach der Schraubenbemessung Typ " + kAssyCodes + u8", nicht gegen "
                       u8"ETA-11/0190 geprüft)\n"));
    EXPECT_TRUE(has(s, u8"An der oberen Risslinie: t╬\\1╬r = l╬\\ad,o╬r = 60 mm, p = l - t╬\\1╬r = 240 mm, l╬\\ef,2╬r = "
                       u8"min{l╬\\g╬r; p} = 240 mm, l╬\\ef,1╬r = min{l╬\\g╬r + t╬\\1╬r - l; t╬\\1╬r - 10 mm} = 50 mm\n"));
    EXPECT_TRUE(has(s, u8"R╬\\ax1,k╬r = f╬\\ax,k╬r d l╬\\ef,1╬r k╬\\╦╬r = 5.139 kN (Gewinde kopfseitig), "
                       u8"R╬\\ax2,k╬r = f╬\\ax,k╬r d l╬\\ef,2╬r k╬\\╦╬r = 24.669 kN (Gewinde spitzenseitig)"));
    EXPECT_TRUE(has(s, u8"R╬\\ax,Holz,k╬r = min{R╬\\ax2,k╬r; max{R╬\\ax1,k╬r; R╬\\ax,head,k╬r}} = 9.157 kN "
                       u8"(Kopfdurchziehen)\n"));
    EXPECT_TRUE(has(s, u8"An der unteren Risslinie: t╬\\1╬r = l - l╬\\ad,u╬r = 220 mm, p = l - t╬\\1╬r = 80 mm, l╬\\ef,2╬r = "
                       u8"min{l╬\\g╬r; p} = 80 mm, l╬\\ef,1╬r = min{l╬\\g╬r + t╬\\1╬r - l; t╬\\1╬r - 10 mm} = 210 mm\n"));
    EXPECT_TRUE(has(s, u8"R╬\\ax1,k╬r = f╬\\ax,k╬r d l╬\\ef,1╬r k╬\\╦╬r = 21.585 kN (Gewinde kopfseitig), "
                       u8"R╬\\ax2,k╬r = f╬\\ax,k╬r d l╬\\ef,2╬r k╬\\╦╬r = 8.223 kN (Gewinde spitzenseitig)"));
    // The washer's D 28 is the head's diameter: 10 * 28² * 1.168037 = 9.157 kN.
    EXPECT_TRUE(has(s, u8"R╬\\ax,head,k╬r = f╬\\head,k╬r d╬\\h╬r╬/2╬r k╬\\╦╬r = 9.157 kN mit f╬\\head,k╬r = 10.00 "
                       u8"N/mm╬/2╬r nach der Schraubenbemessung, d╬\\h╬r = D = 28 mm"));
    EXPECT_TRUE(has(s, u8"R╬\\ax,Holz,k╬r = min{R╬\\ax2,k╬r; max{R╬\\ax1,k╬r; R╬\\ax,head,k╬r}} = 8.223 kN "
                       u8"(Ausziehen, Gewinde spitzenseitig)\n"));
    EXPECT_TRUE(has(s, u8"maßgebend untere Risslinie: R╬\\ax,Holz,k╬r = 8.223 kN < 9.157 kN an der oberen Risslinie "
                       u8"(die kleinere Tragfähigkeit des Holzes)\n"));
    EXPECT_TRUE(has(s, u8"Stahl: F╬\\t,k╬r = 22.000 kN für d = 8 mm (Schraubenbemessung Typ " + kAssyCodes + u8", nicht gegen "
                       u8"ETA-11/0190 geprüft), an beiden Risslinien gleich\n"));
    EXPECT_TRUE(has(s, u8"u = F╬\\t,90,d╬r / (n R╬\\ax,d╬r), n = 2 je Seite"));
    const Rows opening = table_rows(s, "Querzug am Durchbruch");
    ASSERT_EQ(opening.size(), 1u);
    // f_t90,d = 0.5 * 0.9 / 1.3 = 0.346154; R_ax,d = 8.222983 * 0.9 / 1.3 = 5.693; u = 4.104167 / 11.385668 = 0.360
    // γ_M2 1.25 of the class; 22 / 1.25 = 17.6 kN lies above 5.693: the timber gives R_ax,d.
    // 0.360 would pass, but the fixture's opening lies outside the method's limits (h_ro = 60 < 0.25 h = 80,
    // h_d = 160 > 0.3 h = 96): no ok, the rules named, and the u cells show "n.n.".
    EXPECT_EQ(opening[0], (std::vector<std::string>{"1", "0.346", "5.693", "1.25", "Holz", "3.44", "0.667", "4.10",
                                                    "n.n.", "3.44", "0.667", "4.10", "n.n.", "n.n."}));
    EXPECT_TRUE(has(s, u8"u╬\\max╬r nicht nachweisbar: Regel nicht eingehalten ê ╬{C 1 230 0 0}╬Hnicht ok. !!"));
    EXPECT_TRUE(has(s, u8"Nicht eingehalten: h╬\\ro╬r = 60 mm < 0.25 h = 80 mm ê "));
    EXPECT_TRUE(has(s, u8"Nicht eingehalten: h╬\\d╬r = 160 mm > 0.3 h = 96 mm ê "));
    // The drawing: K = 3 * 100 + 2 * 40 = 380 mm, the screws 40 mm beside the opening.
    EXPECT_TRUE(has(s, "#SHOWGRAFIC"));
}

// A position without loads is not calculated: the error section stands instead of the results.
TEST_F(PrintTest, NoLoadsPrintTheErrorSection)
{
    d.lasten.clear();
    const std::string s = print();
    EXPECT_TRUE(has(s, "Fehlermeldungen"));
    EXPECT_TRUE(has(s, "Keine Lasten definiert!"));
    EXPECT_TRUE(has(s, "Schnittgrößen"));
    EXPECT_TRUE(table_rows(s, "Schnittgrößen").empty());
    EXPECT_FALSE(has(s, "Ergebnisse"));
    EXPECT_FALSE(has(s, "Zusammenfassung"));
    EXPECT_FALSE(has(s, "Hok."));
}

// A residual height of 0 leaves F_t,M and the chord section undefined: the checks print "n.e." cells
// and "not verifiable" lines, never a pass.
// Every road by which a check cannot be verified: the rows say "n.e.", the closing lines and the
// summary name the cause, the verdict fails, and no mark (2.0, inf) is printed as a utilisation.
TEST_F(PrintTest, ChecksThatCannotBeVerifiedNameTheirCause)
{
    const std::string forces = u8"Querzugkraft F_t,90 nicht bestimmbar (Trägerhöhe h oder Resthöhe h_r nicht positiv)";
    const std::string chords = u8"Restquerschnitt ohne Fläche oder Widerstandsmoment (b, h_ro oder h_ru nicht positiv)";
    const std::string factors = u8"k_mod oder Teilsicherheitsbeiwert einer Last nicht positiv";
    const std::string resist = u8"Querzugtragfähigkeit R_t,90,d nicht positiv (f_t,90,k, b, k_t,90 oder l_t,90)";
    const std::string reduced = u8"reduzierter Querschnitt ohne Fläche (b, h_ef oder k_cr nicht positiv)";
    const std::string no_annex =
        u8"ohne deutschen nationalen Anhang gilt kein Ausziehparameter der Schraube (R_ax,k n.e.)";
    struct Case {
        const char* what;
        std::function<void()> position;
        std::string opening;   // cause of the opening check, "" when it is verified
        std::vector<std::string> summary;   // causes in the summary, none when every check was verified
    };
    const auto screws = [this] {
        use_screw_position();
        d.d_schraube = -1;  // keep the screw data, whatever tables are loaded
    };
    const auto rods = [this] { use_rods(); };
    const Case cases[] = {
        // h_r = min(0, 70) = 0: F_t,M undefined; the upper chord has no section modulus.
        {"no upper chord", [this] { d.h_ro = 0; }, forces, {forces, chords}},
        // A class's k_mod is derived; only a "frei" load keeps its own.
        {"k_mod 0", [this] { d.lasten[0].kled = 8; d.lasten[0].kmod = 0; }, factors, {factors}},
        {"beam without width", [this] { d.b = 0; }, resist, {resist, chords, reduced}},
        // A set without a country gives the screws no withdrawal parameter: R_ax,k = 0, each edge 2.0.
        {"screws, set without a country", [&] { screws(); ec5_.country = 0; }, no_annex, {no_annex}},
        {"no screws", [&] { screws(); d.n_sc = 0; }, u8"keine Schrauben je Seite",
         {u8"keine Schrauben je Seite"}},
        {"no rods", [&] { rods(); d.n_gs = 0; }, u8"keine Stahlstäbe je Seite",
         {u8"keine Stahlstäbe je Seite"}},
        {"rods without diameter", [&] { rods(); d.fest_gs = 1044; d.d_r = 0; },
         u8"Zugtragfähigkeit der Stahlstäbe nicht positiv (d_r oder Stahlgüte)",
         {u8"Zugtragfähigkeit der Stahlstäbe nicht positiv (d_r oder Stahlgüte)"}},
        {"plates without width",
         [this] {
             d.verstaerkt = 1;
             d.verst_typ = 0;
             d.a_r = 0;
         },
         u8"Laschen ohne Fläche oder Festigkeit (a_r, h_1, t_r oder f_t,k nicht positiv)",
         {u8"Laschen ohne Fläche oder Festigkeit (a_r, h_1, t_r oder f_t,k nicht positiv)"}},
        // Inside the method's limits at h = 320: h_ro = 100 >= 0.25 h, h_d = 90 <= 0.3 h.
        {"screws, German set", [&] { screws(); d.h_ro = 100; d.h_ru = 130; }, "", {}},
    };
    const std::string not_ok = u8" ê ╬{C 1 230 0 0}╬Hnicht ok. !!";
    // a cause as printed: each symbol's index a subscript, a comma after it left outside
    const auto coded = [](const std::string& t) {
        return std::regex_replace(t, std::regex("([A-Za-z])_([A-Za-z0-9]+(,[A-Za-z0-9]+)*)"), u8"$1╬\\$2╬r");
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        c.position();
        const std::string s = print();
        const Rows opening = table_rows(s, d.verst_typ == 0 && d.verstaerkt ? "linker Rand"
                                                                                            : "Querzug am Durchbruch");
        if (c.opening.empty()) {
            EXPECT_FALSE(has(s, "nicht nachweisbar")) << s;
            EXPECT_TRUE(has(s, u8"u╬\\max╬r = "));
        } else {
            EXPECT_TRUE(has(s, u8"u╬\\max╬r nicht nachweisbar: " + coded(c.opening) + not_ok)) << s;
            ASSERT_FALSE(opening.empty());
            EXPECT_EQ(opening[0].back(), "n.n.");
        }
        if (c.summary.empty()) {
            EXPECT_TRUE(has(s, u8"╬bGesamtausnutzung aller Nachweise u╬\\max,Ges╬r╬b = "));
        } else {
            EXPECT_TRUE(has(s, u8"╬bGesamtausnutzung aller Nachweise u╬\\max,Ges╬r╬b nicht nachweisbar: " +
                                   coded(c.summary.front()) + not_ok))
                << s;
            for (std::size_t i = 1; i < c.summary.size(); ++i)
                EXPECT_TRUE(has(s, u8"Ebenfalls nicht nachweisbar: " + coded(c.summary[i]))) << c.summary[i];
        }
        // no symbol of a cause keeps a literal underscore
        for (const std::string& cause : c.summary)
            if (has(cause, "_")) { EXPECT_FALSE(has(s, cause)) << cause; }
        if (std::string(c.what) == "beam without width") {
            EXPECT_TRUE(has(s, u8"Querzugtragfähigkeit R╬\\t,90,d╬r nicht positiv (f╬\\t,90,k╬r, b, k╬\\t,90╬r oder "
                               u8"l╬\\t,90╬r)"));
        }
        // No mark is printed as a number: no 2.000 in a row or a closing line, no inf or nan anywhere.
        EXPECT_FALSE(has(s, "= 2.000"));
        for (const auto& row : opening) EXPECT_EQ(std::count(row.begin(), row.end(), "2.000"), 0);
        for (const char* mark : {"inf", "nan"}) EXPECT_FALSE(has(s, mark)) << mark;
        // Screws without capacity at either crack line: no line is named as governing.
        if (d.verstaerkt && d.verst_typ == 2) {
            EXPECT_EQ(has(s, "maßgebend obere Risslinie") || has(s, "maßgebend untere Risslinie"), d.raxk > 0.0);
        }
    }
}

// The design heading cites the method evaluated, NCI NA.6.7 unreinforced and NCI NA.6.8.4 reinforced,
// with a German set and with a set without a country alike; the size-factor line stands only where
// k_h raised f_m,k.
TEST_F(PrintTest, MethodIsCitedForEverySetAndOnlyARaisingSizeFactorIsNamed)
{
    struct Case {
        const char* what;
        int country, verstaerkt;
        double h;
        const char* heading;
        const char* kh_line;   // nullptr: no size-factor line
        const char* annex;     // the end of the set line: whose annex the factors follow
    };
    const Case cases[] = {
        // GL24h, h 600: k_h = min((600 / 600)^0.1, 1.1) = 1, nothing raised.
        {"German set, unreinforced, h 600", 1, 0, 600,
         "Trägerdurchbruch rechteckig unverstärkt gemäß DIN EN 1995-1-1/NA:2013-08, NCI NA.6.7", nullptr,
         "DIN EN 1995-1-1/NA:2013-08"},
        {"set without a country, unreinforced, h 600", 0, 0, 600,
         "Trägerdurchbruch rechteckig unverstärkt gemäß DIN EN 1995-1-1/NA:2013-08, NCI NA.6.7", nullptr,
         "ohne nationalen Anhang"},
        {"set of country 3, unreinforced, h 600", 3, 0, 600,
         "Trägerdurchbruch rechteckig unverstärkt gemäß DIN EN 1995-1-1/NA:2013-08, NCI NA.6.7", nullptr,
         "nationaler Anhang des Landes 3"},
        // h 500: k_h = (600 / 500)^0.1 = 1.018399.
        {"set without a country, plates, h 500", 0, 1, 500,
         "Trägerdurchbruch rechteckig mit aufgeklebten Verstärkungen gemäß DIN EN 1995-1-1/NA:2013-08, NCI NA.6.8.4",
         u8"f╬\\m,k╬r und f╬\\t,k╬r wurden mit k╬\\h╬r = 1.0184 erhöht", "ohne nationalen Anhang"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        ec5_.country = c.country;
        d.holzart = 2;
        d.holzguete = 2;
        d.mit_kh = 1;
        d.h = c.h;
        d.h_ro = d.h_ru = 0.4 * c.h;
        d.verstaerkt = c.verstaerkt;
        d.verst_typ = 0;
        const std::string s = print();
        EXPECT_TRUE(has(s, c.heading)) << s;
        EXPECT_TRUE(has(s, std::string(", ") + c.annex + "\n"));
        EXPECT_TRUE(has(s, "(Bezeichnungen gemäß NA:2013-08, NCI NA.6.7 Bild NA.7)"));
        if (c.kh_line) EXPECT_TRUE(has(s, c.kh_line));
        else EXPECT_FALSE(has(s, "wurde mit k"));
    }
}

TEST_F(PrintTest, PreviewShowsTheNoticeThenTheListAndItsPdf)
{
    d.Print_OliView();
    const auto log = calllog::entries();
    ASSERT_GE(log.size(), 2u);
    EXPECT_TRUE(calllog::contains("QMessageBox: Info: Unverstärkte Durchbrüche in Nadel- oder Laubholz sind nicht zulässig!"));
    EXPECT_TRUE(calllog::contains("Quick_OLI_View: POS " + oli_path + " -> " + oli_path + ".pdf"));
    EXPECT_TRUE(has(list(), "3. Zusammenfassung"));

    if (QStandardPaths::findExecutable("pdftotext").isEmpty()) GTEST_SKIP() << "pdftotext not installed";
    QProcess p;
    p.start("pdftotext", {"-layout", QString::fromStdString(oli_path + ".pdf"), "-"});
    ASSERT_TRUE(p.waitForFinished(20000));
    const std::string text = p.readAllStandardOutput().toStdString();
    for (const char* want : {"Position 7: Träger über Flur", "1. Eingabedaten", "1.2. Balken", "Ansicht Maßstab 1:2.5",
                             "1.3. Schnittgrößen", "2.1. Querzug am Durchbruch",
                             "2.2. Biegung am Durchbruch", "2.3. Schub am reduzierten Querschnitt",
                             "3. Zusammenfassung", "1.245", "nicht ok. !!", "ok."})
        EXPECT_TRUE(has(text, want)) << want << "\n" << text;
}

// The demo position previewed: every part of the calculation on the PDF's pages, and the PDF's
// utilisations are those of the calculation's result list.
TEST_F(PrintTest, DemoPositionPreview)
{
    std::ifstream in(TAVO_SOURCE_DATA_DIR "/../demo/work/DEMO_01.inp", std::ios::binary);
    ASSERT_TRUE(in.good());
    std::stringstream bytes;
    bytes << in.rdbuf();
    parse_position_data(d, bytes.str());
    d.Print_OliView();
    ASSERT_TRUE(calllog::contains("Quick_OLI_View: POS " + oli_path + " -> "));
    ASSERT_EQ(d.nachweise.size(), 3);
    // A copy of the PDF to look at: TAVO_SAMPLE_OUT=<file>.
    if (const char* keep = std::getenv("TAVO_SAMPLE_OUT"))
        QFile::copy(QString::fromStdString(oli_path + ".pdf"), QString::fromLocal8Bit(keep));
    if (QStandardPaths::findExecutable("pdftotext").isEmpty()) GTEST_SKIP() << "pdftotext not installed";
    QProcess p;
    p.start("pdftotext", {"-layout", QString::fromStdString(oli_path + ".pdf"), "-"});
    ASSERT_TRUE(p.waitForFinished(20000));
    const std::string text = p.readAllStandardOutput().toStdString();
    std::vector<std::string> wants = {"1. Eingabedaten", "1.2. Balken", "Ansicht Maßstab", "Schnittgrößen",
                                      "A ständig", "Querzug am Durchbruch", "Biegung am Durchbruch",
                                      "Schub am reduzierten Querschnitt", "3. Zusammenfassung"};
    for (const CheckResult& r : d.nachweise) {
        char eta[32];
        c_snprintf(eta, sizeof eta, "umax = %.3f", r.eta);   // as the list writes it, with a decimal point
        wants.push_back(eta);
    }
    for (const std::string& want : wants) EXPECT_TRUE(has(text, want)) << want << "\n" << text;
}

TEST_F(PrintTest, PrintHandsTheListToThePrinterAndGlulamNeedsNoNotice)
{
    d.holzart = 2;
    d.Print_OliPrint();
    EXPECT_FALSE(calllog::contains("Unverstärkte"));
    EXPECT_TRUE(calllog::contains("Quick_OLI_Print: POS " + oli_path));
    EXPECT_FALSE(calllog::contains("Quick_OLI_View"));
}

// A list that cannot be written shows "ABBRUCH" naming the file and the system's reason, is
// handed on to nobody, and leaves the old list as it was: a folder or a pipe in the list's place,
// or a file-size limit that stops the write half way (in a child process, the limit's signal
// ignored so that the write fails as on a full disk).
TEST_F(PrintTest, ListThatCannotBeWrittenIsNotHandedOn)
{
    const std::string abort_text = "QMessageBox: ABBRUCH: Die Druckliste kann nicht erzeugt werden!";
    d.holzart = 2;   // no notice
    const std::string folder = dir.file("in_place_01.oli"), pipe = dir.file("pipe_01.oli");
    ASSERT_EQ(::mkdir(folder.c_str(), 0777), 0);
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0666), 0);
    const std::string cannot = "\nkann nicht geschrieben werden: an ihrer Stelle steht ";
    for (const std::string& path : {folder, pipe}) {
        oli_path = path;
        for (bool to_printer : {false, true}) {
            calllog::clear();
            if (to_printer)
                d.Print_OliPrint();
            else
                d.Print_OliView();
            EXPECT_TRUE(calllog::contains(abort_text + "\nDie Datei\n" + path + cannot +
                                          (path == folder ? "ein Ordner." : "keine gewöhnliche Datei.")))
                << path;
            EXPECT_FALSE(calllog::contains("Quick_OLI")) << path;
        }
        int e = 0;
        EXPECT_EQ(d.cal_Print(&e), 0) << path;
        EXPECT_EQ(e, 1) << path;
    }
    struct stat st;
    ASSERT_EQ(::stat(pipe.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));

    // The old list (and its plot file) survive a write cut short by the file-size limit.
    oli_path = dir.file("POS_07.oli");
    const std::string old = "#CONTENTS\n die alte Liste \n", old_plot = "*alte Zeichnung\n";
    const std::string plot = view_plot_path(oli_path, component_id);
    ASSERT_TRUE(testutil::write_file(oli_path, old));
    ASSERT_TRUE(testutil::write_file(plot, old_plot));
    for (int i = 0; i < 300; ++i) d.lasten.append(load(10, 5, 0.9, 3));
    const pid_t child = ::fork();
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        struct rlimit lim{2000, 2000};
        ::setrlimit(RLIMIT_FSIZE, &lim);
        calllog::clear();
        d.Print_OliView();
        const bool named = calllog::contains(abort_text + "\nDie Datei\n" + oli_path +
                                             "\nkann nicht geschrieben werden: die Datei wäre größer als erlaubt.");
        ::_exit(named && !calllog::contains("Quick_OLI") ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(testutil::read_file(oli_path), old);
    EXPECT_EQ(testutil::read_file(plot), old_plot);
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
        EXPECT_EQ(e.path().filename().string().find(".save-"), std::string::npos) << e.path();
}

// The plot file is saved whole beside the list: a folder in its place leaves the list written and
// shown, with a warning that names the plot file.
TEST_F(PrintTest, PlotFileThatCannotBeWrittenIsNamed)
{
    d.holzart = 2;
    const std::string plot = view_plot_path(oli_path, component_id);
    ASSERT_EQ(::mkdir(plot.c_str(), 0777), 0);
    d.Print_OliView();
    EXPECT_TRUE(calllog::contains("QMessageBox: Zeichnung: Die Zeichnungsdatei kann nicht geschrieben werden!\nDie Datei\n" +
                                  plot + "\nkann nicht geschrieben werden: an ihrer Stelle steht ein Ordner."));
    EXPECT_TRUE(calllog::contains("Quick_OLI_View: POS " + oli_path + " -> "));
    EXPECT_TRUE(has(list(), "#SHOWGRAFIC"));
}

// Another user's link at the list's or the plot file's name is never printed through, whatever stands
// behind it (a device, a pipe, a folder, the user's notes): the message names the link, its owner and
// where it points, not what is behind it.
TEST_F(PrintTest, ListOrPlotFileBehindAnotherUsersLinkNamesTheLink)
{
    if (::geteuid() != 0) GTEST_SKIP() << "a link of another user needs root to give it away";
    d.holzart = 2;   // no notice
    const std::string pipe = dir.file("pipe"), folder = dir.file("folder"), notes = dir.file("notes.txt");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0666), 0);
    ASSERT_TRUE(std::filesystem::create_directory(folder));
    ASSERT_TRUE(testutil::write_file(notes, "Notizen\n"));
    const std::string plot = view_plot_path(oli_path, component_id);
    for (const std::string& name : {oli_path, plot}) {
        for (const std::string& behind : {std::string("/dev/null"), pipe, folder, notes}) {
            SCOPED_TRACE(name + " -> " + behind);
            std::filesystem::remove(oli_path);
            std::filesystem::remove(plot);
            ASSERT_EQ(::symlink(behind.c_str(), name.c_str()), 0);
            ASSERT_EQ(::lchown(name.c_str(), 2, 2), 0);   // bin
            calllog::clear();
            d.Print_OliView();
            EXPECT_TRUE(calllog::contains("\nDie Datei\n" + name + "\nkann nicht geschrieben werden: der Verweis " + name +
                                          " gehört dem Benutzer bin und zeigt auf " + behind +
                                          "; durch den Verweis eines anderen Benutzers wird nicht geschrieben"))
                << calllog::entries().back();
            EXPECT_EQ(calllog::contains("Quick_OLI"), name == plot) << "only a list written whole is shown";
            struct stat st;
            ASSERT_EQ(::lstat(name.c_str(), &st), 0);
            EXPECT_TRUE(S_ISLNK(st.st_mode)) << "the link stays";
        }
    }
    EXPECT_EQ(testutil::read_file(notes), "Notizen\n");
    EXPECT_TRUE(std::filesystem::is_empty(folder));
}

// A list named relative to the working folder that cannot be written: the message names it by its
// absolute path with the reason in German, and the plot file too when it failed with the list.
TEST_F(PrintTest, PrintFailuresNameTheAbsoluteFileAndTheReason)
{
    d.holzart = 2;   // no notice
    const std::filesystem::path was = std::filesystem::current_path();
    const std::string abort_text = "QMessageBox: ABBRUCH: Die Druckliste kann nicht erzeugt werden!\nDie Datei\n";

    // The list's folder is a regular file: nothing is drawn, so no plot file is named.
    ASSERT_TRUE(testutil::write_file(dir.file("blocker"), "a file"));
    std::filesystem::current_path(dir.path());
    oli_path = "blocker/POS_07.oli";
    calllog::clear();
    d.Print_OliView();
    std::filesystem::current_path(was);
    EXPECT_TRUE(calllog::contains(abort_text + dir.file("blocker/POS_07.oli") +
                                  "\nkann nicht geschrieben werden: ein Teil des Pfades ist kein Ordner."))
        << calllog::entries().back();
    EXPECT_FALSE(calllog::contains("Zeichnungsdatei"));
    EXPECT_FALSE(calllog::contains("Quick_OLI"));

    // A full file system: the list and its plot file both fail, and both are named.
    const std::string small = dir.file("small");
    const testutil::FullDisk full(small);
    if (!full.mounted()) GTEST_SKIP() << "no tmpfs can be mounted here";
    std::filesystem::current_path(small);
    oli_path = "POS_07.oli";
    calllog::clear();
    d.Print_OliPrint();
    std::filesystem::current_path(was);
    EXPECT_TRUE(calllog::contains(abort_text + small + "/POS_07.oli\nkann nicht geschrieben werden: Datenträger voll.\n"
                                  "Auch die Zeichnungsdatei kann nicht geschrieben werden:\nDie Datei\n" +
                                  view_plot_path(small + "/POS_07.oli", component_id) +
                                  "\nkann nicht geschrieben werden: Datenträger voll."))
        << calllog::entries().back();
    EXPECT_FALSE(calllog::contains("Quick_OLI"));
}

// "Grafik drucken" off leaves the view drawing out of the list, its heading line with it, and
// writes no plot file; on, both are there.
TEST_F(PrintTest, GraphicsSwitchLeavesTheViewDrawingOut)
{
    const std::string plot = view_plot_path(oli_path, component_id);
    for (int on : {0, 1}) {
        std::remove(plot.c_str());
        d.grafik_drucken = on;
        const std::string s = print();
        EXPECT_EQ(has(s, "#SHOWGRAFIC"), on == 1) << on;
        EXPECT_EQ(has(s, "Ansicht Maßstab"), on == 1) << on;
        EXPECT_EQ(testutil::read_file(plot).empty(), on == 0) << on;
        // The rest of the list stays: input data, forces and checks.
        EXPECT_TRUE(has(s, "Schnittgrößen")) << on;
        EXPECT_TRUE(has(s, "Querzug am Durchbruch")) << on;
    }
}

// The print names the national-annex set by its name in the selection dialog, and cites the method
// it evaluates, the German annex's NCI NA.6.8.4, whichever set supplies the factors.
TEST_F(PrintTest, PrintNamesTheAnnexSetAndCitesTheMethodForEverySet)
{
    if (QStandardPaths::findExecutable("pdftotext").isEmpty()) GTEST_SKIP() << "pdftotext not installed";
    testutil::ScratchDir root;
    const std::string data = root.file("DATA"), dram = root.file("DRAM"), exec = root.file("EXEC");
    for (const std::string& f : {data, data + "/NAD", dram, exec}) ::mkdir(f.c_str(), 0777);
    for (const char* name : {"Standard.NAD", "Deutschland.NAD"})
        ASSERT_TRUE(testutil::write_file(data + "/NAD/" + name,
                                         testutil::read_file(std::string(TAVO_SOURCE_DATA_DIR) + "/DATA/NAD/" + name)));
    ::setenv("DATA", data.c_str(), 1);
    ::setenv("DRAM", dram.c_str(), 1);
    ::setenv("EXEC", exec.c_str(), 1);
    d.holzart = 2;
    d.verstaerkt = 1;
    d.verst_typ = 1;
    d.n_gs = 2;
    struct Case {
        const char* set;
        bool german;
    };
    for (const Case& c : {Case{"EC-Standardparameter", false}, Case{"Deutschland", true}}) {
        nad_forget_state();
        ASSERT_EQ(nad_set_active(c.set), 0) << c.set;
        cur_ec5_params = nad_part_ec5();
        cur_ec3_params = nad_part_ec3();
        ASSERT_EQ(cur_ec5_params->country, c.german ? 1 : 0) << c.set;
        calllog::clear();
        d.Print_OliView();
        ASSERT_TRUE(calllog::contains("Quick_OLI_View: POS " + oli_path + " -> ")) << c.set;
        std::string text;
        for (const std::string& page : pdf_pages(oli_path + ".pdf")) text += page;
        EXPECT_TRUE(has(text, std::string("mod: ") + c.set)) << c.set << "\n" << text;
        // The method is cited for every set; the set line says whose factors apply.
        EXPECT_TRUE(has(text, "NCI NA.6.8.4")) << c.set;
        EXPECT_TRUE(has(text, "NCI NA.6.7 Bild NA.7")) << c.set;
        EXPECT_EQ(has(text, "ohne nationalen Anhang"), !c.german) << c.set;
        // The rods are counted per edge in the PDF as in the list.
        EXPECT_TRUE(has(text, "Verstärkung durch 2 eingeklebte Stahlstäbe je Seite")) << c.set;
    }
    nad_forget_state();
    for (const char* v : {"DATA", "DRAM", "EXEC"}) ::unsetenv(v);
}

// The set line says whose partial factors and k_mod the design takes. A chosen set whose file is
// refused (here "Deutschland" without its EC5 block) is named as refused with the file and why,
// the standard set as the one that applies, and the values not confirmed in the refused set are
// not claimed for this print.
TEST_F(PrintTest, SetLineNamesTheSetThatAppliesAndARefusedChoice)
{
    // The shipped sets with the list of their unconfirmed values, the folders named by the
    // environment while the test runs.
    struct Folders {
        testutil::ScratchDir root;
        std::string data = root.file("DATA"), dram = root.file("DRAM");
        Folders()
        {
            for (const std::string& f : {data, data + "/NAD", dram, dram + "/NADS"}) ::mkdir(f.c_str(), 0777);
            for (const char* name : {"Standard.NAD", "Deutschland.NAD", "Deutschland.unverified"})
                testutil::write_file(data + "/NAD/" + name, testutil::read_file(shipped() + name));
            ::setenv("DATA", data.c_str(), 1);
            ::setenv("DRAM", dram.c_str(), 1);
        }
        ~Folders()
        {
            nad_forget_state();
            for (const char* v : {"DATA", "DRAM"}) ::unsetenv(v);
        }
        static std::string shipped() { return std::string(TAVO_SOURCE_DATA_DIR) + "/DATA/NAD/"; }
    } folders;
    const std::string& data = folders.data;
    const std::string deutschland = testutil::read_file(Folders::shipped() + "Deutschland.NAD");
    // A user set of the German country: the shipped values under its own header.
    std::string own = deutschland;
    own.replace(own.find("18 \xAE" "Deutschland\xAF"), 17, "5 \xAE" "Eigene\xAF");
    ASSERT_TRUE(testutil::write_file(folders.dram + "/NADS/1.NAD", own));
    // Glulam with rods; a load of class "kurz/sehr kurz" reads the set's class-5 switch, which
    // "Deutschland" lists as not confirmed.
    d.holzart = 2;
    d.verstaerkt = 1;
    d.verst_typ = 1;
    d.n_gs = 2;
    d.lasten[0].kled = 5;
    const std::string line = u8"Teilsicherheitsbeiwerte und k╬\\mod╬r: ";
    const std::string unconfirmed = u8"Nicht bestätigte Werte: Parametersatz \"Deutschland\": k╬\\mod╬r der Klasse";
    const std::string refused = u8"Der gewählte Parametersatz \"Deutschland\" wurde verworfen, es gelten die "
                                u8"EC-Standardparameter ohne nationalen Anhang. Grund: " +
                                data + "/NAD/Deutschland.NAD: Block #EC5 fehlt.";
    struct Case {
        const char* set;
        bool cut;              // Deutschland.NAD without its EC5 block
        std::string applies;   // the rest of the set line
        bool claims_unconfirmed;
    };
    const Case cases[] = {
        {"Deutschland", false, "Deutschland, DIN EN 1995-1-1/NA:2013-08", true},
        {"EC-Standardparameter", false, "EC-Standardparameter, ohne nationalen Anhang", false},
        {"Eigene", false, "Eigene (benutzerdefiniert), DIN EN 1995-1-1/NA:2013-08", false},
        {"Deutschland", true, "EC-Standardparameter, ohne nationalen Anhang", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.set) + (c.cut ? " cut" : ""));
        std::string bytes = deutschland;
        if (c.cut) bytes.erase(bytes.find("\n\n#EC5\n"), bytes.find("\n\n#EC6\n") - bytes.find("\n\n#EC5\n"));
        ASSERT_TRUE(testutil::write_file(data + "/NAD/Deutschland.NAD", bytes));
        nad_forget_state();
        EXPECT_EQ(nad_set_active(c.set), c.cut ? -1 : 0);
        cur_ec5_params = nad_part_ec5();
        cur_ec3_params = nad_part_ec3();
        const std::string s = print();
        EXPECT_TRUE(has(s, line + c.applies + "\n")) << s.substr(0, 1500);
        EXPECT_EQ(has(s, refused), c.cut);
        EXPECT_EQ(has(s, "verworfen"), c.cut);
        EXPECT_EQ(has(s, unconfirmed), c.claims_unconfirmed);
        EXPECT_EQ(has(s, u8"Nicht bestätigte Werte"), c.claims_unconfirmed);
    }
}

// A list of 3,000 loads: every page carries the component id and the position in its head line and
// "Seite n von m" at its foot, and every page that goes on with the forces table begins with the
// table's headings. A preview cancelled while the pages are drawn leaves the PDF as it was.
TEST_F(PrintTest, LongListRepeatsHeadingsAndNumbersPages)
{
    if (QStandardPaths::findExecutable("pdftotext").isEmpty()) GTEST_SKIP() << "pdftotext not installed";
    d.holzart = 2;
    d.lasten.clear();
    // every other load named longer than its column, all alike in their first 17 characters
    for (int i = 0; i < 3000; ++i) {
        d.lasten.append(load(2.0 + 0.001 * i, 1.0 + 0.0005 * i, 0.9, 3));
        if (i % 2) d.lasten.back().name = QString::fromUtf8(u8"Überlagerung Nr. %1 mit Anprall").arg(i);
    }
    d.Print_OliView();
    const std::string pdf = oli_path + ".pdf";
    const std::vector<std::string> pages = pdf_pages(pdf);
    ASSERT_GT(pages.size(), 60u);
    for (const std::string& fault : reading_faults(pages)) ADD_FAILURE() << fault;
    // The names with their mark, each printed once: the second column of a row, where the columns
    // stand two blanks or more apart.
    std::set<std::string> names;
    size_t marked = 0;
    for (const std::string& page : pages)
        for (const std::string& line : filled_lines(page)) {
            if (line.find('~') == std::string::npos) continue;
            ++marked;
            const size_t from = line.find("  ", line.find_first_not_of(' '));
            const size_t start = line.find_first_not_of(' ', from);
            names.insert(line.substr(start, line.find("  ", start) - start));
        }
    EXPECT_EQ(marked, 1500u);
    EXPECT_EQ(names.size(), 1500u);
    for (const std::string& n : names) EXPECT_NE(n.find('~'), std::string::npos) << n;
    const std::string total = std::to_string(pages.size());
    size_t forces_pages = 0;
    bool in_forces = false;
    for (size_t n = 0; n < pages.size(); ++n) {
        const std::vector<std::string> lines = filled_lines(pages[n]);
        ASSERT_GE(lines.size(), 3u) << "page " << n + 1;
        EXPECT_TRUE(has(lines.front(), "POS") && has(lines.front(), "Position 7: Träger über Flur")) << "page " << n + 1;
        EXPECT_TRUE(has(lines.back(), "Seite " + std::to_string(n + 1) + " von " + total)) << lines.back();
        if (has(pages[n], "Querzug am Durchbruch")) in_forces = false;
        if (in_forces) {
            // Group titles, headings and units of the forces table right below the head line.
            EXPECT_TRUE(has(lines[1], "linker Rand") && has(lines[1], "rechter Rand")) << "page " << n + 1 << "\n" << pages[n];
            EXPECT_TRUE(has(lines[2], "Nr") && has(lines[2], "Name") && has(lines[2], "KLED")) << "page " << n + 1;
            EXPECT_TRUE(has(lines[3], "kNm")) << "page " << n + 1;
            ++forces_pages;
        }
        if (has(pages[n], "Schnittgrößen")) in_forces = true;
        // the whole names of the cut ones follow the table
        if (has(pages[n], "Gekürzte Lastnamen vollständig:")) in_forces = false;
    }
    EXPECT_GT(forces_pages, 30u);

    // The preview again, cancelled from its progress dialog once it shows: the PDF stays as it was.
    const std::string before = testutil::read_file(pdf);
    QTimer poll;
    int cancels = 0;
    QObject::connect(&poll, &QTimer::timeout, [&cancels] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* progress = qobject_cast<QProgressDialog*>(w))
                if (progress->isVisible()) {
                    progress->cancel();
                    ++cancels;
                }
    });
    poll.start(20);
    calllog::clear();
    d.Print_OliView();
    poll.stop();
    EXPECT_GE(cancels, 1);
    EXPECT_TRUE(calllog::contains("(cancelled)"));
    EXPECT_EQ(testutil::read_file(pdf), before);
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
        EXPECT_EQ(e.path().filename().string().find(".pdf."), std::string::npos) << e.path();
}

// Glued-on plates (defaults a_r 50, h_1 50, t_r 4) of C24 on the fixture's C24 beam: two edge tables.
// f_t,k is the grade's f_t,0,k 14.5 (EN 338), whatever the object held before the print.
//   F_t90 = 3.515584 (see above); f_t,d = 14.5 * 0.9 / 1.3 = 10.038462; f_k2,d = 0.75 * 0.9 / 1.3 = 0.519231;
//   tau_ef = 500 * 3.515584 / (50 * 50) = 0.703117; sigma_t = 500 * 3.515584 / (50 * 4) = 8.788960;
//   eta_tau = 0.703117 / 0.519231 = 1.354151; eta_sigma = 2 * 8.788960 / 10.038462 = 1.751057
TEST_F(PrintTest, GluedOnPlates)
{
    d.verstaerkt = 1;
    d.verst_typ = 0;
    d.ftk_laschen = 10;
    const std::string s = print();
    EXPECT_TRUE(has(s, "Trägerdurchbruch rechteckig mit aufgeklebten Verstärkungen gemäß"));
    EXPECT_TRUE(has(s, "Verstärkung durch aufgeleimte Laschen"));
    EXPECT_TRUE(has(s, u8"Nadelvollholz, C24 (S10) a╬\\r╬r = 50 mm, h╬\\1╬r = 50 mm, t╬\\r╬r = 4 mm╬r, "
                       u8"f╬\\t,k╬r = 14.50 N/mm╬/2╬r╬r"));
    EXPECT_TRUE(has(s, u8"f╬\\k2,k╬r = 0.75 N/mm╬/2╬r (Tabelle NA.12)"));
    EXPECT_TRUE(has(s, u8"╓╬\\ef,d╬r = F╬\\t,90,d╬r / (2 a╬\\r╬r h╬\\1╬r), ╠╬\\t,d╬r = F╬\\t,90,d╬r / (2 a╬\\r╬r "
                       u8"t╬\\r╬r), u╬\\╓ef,d╬r = ╓╬\\ef,d╬r / f╬\\k2,d╬r\n"));
    const size_t section = s.find("Querzug am Durchbruch");
    ASSERT_NE(section, std::string::npos);
    const Rows left = table_rows(s, "Tabelle NA.12");
    const Rows right = table_rows(s.substr(s.find("#END_OF_TEXT", s.find("#SHOWTABLE", section))), "#SHOWTABLE");
    // Each cell reworks from its row to within one unit of its last digit: u_τ = 0.703 / 0.519 = 1.3545 against
    // 1.354; u_σ = 2 * 8.79 / 10.04 = 1.7510; τ_ef,d = 500 * 3.516 / 2500 = 0.7032 against 0.703.
    const std::vector<std::string> common = {"1", "0.277", "0.519", "10.04", "2.944", "0.5714", "3.516", "0.703",
                                             "8.79", "1.354", "1.751", "1.751"};
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0], common);
    ASSERT_EQ(right.size(), 1u);
    std::vector<std::string> with_eta = common;
    with_eta.push_back("1.751");
    EXPECT_EQ(right[0], with_eta);
    EXPECT_TRUE(has(s, u8"u╬\\max╬r = 1.751 > 1.009 ê"));
}

// The printed list of a position with 1,000 loads, rendered to PDF: the table cells are drawn as
// whole texts, never one character at a time. Drawing by characters would take at least one call
// per character of the tables; whole cells take one per cell (about six characters each) plus the
// paragraphs and the page numbers.
TEST_F(PrintTest, ThousandLoadListDrawsWholeCellTexts)
{
    d.lasten.clear();
    for (int i = 0; i < 1000; ++i) d.lasten.append(load(2.0 + 0.01 * i, 1.0 + 0.005 * i, i % 2 ? 0.9 : 0.6, i % 2 ? 3 : 0));
    print();
    const oliview::Document doc = oliview::parse_file(oli_path);
    long table_chars = 0;
    for (const oliview::Block& b : doc.blocks) {
        if (b.kind != oliview::Block::Table) continue;
        for (size_t i = size_t(b.header_lines); i < b.lines.size(); ++i)
            for (char c : oliview::plain(b.lines[i])) table_chars += c != ' ';
    }
    ASSERT_GT(table_chars, 50000);   // 1,000 rows in each of the four load tables
    ASSERT_TRUE(oliview::render_pdf(doc, dir.file("thousand.pdf"), "POS"));
    const oliview::RenderStats& stats = oliview::last_render_stats();
    EXPECT_GT(stats.pages, 10);
    EXPECT_GE(stats.table_px.size(), 4u);
    EXPECT_LT(stats.text_draws, table_chars / 3) << "chars " << table_chars << ", pages " << stats.pages;
}

// Decimal inputs print as the position holds them, so that the lengths the results print follow from
// them: h 500, h_ro 334.3, h_ru 126.6 give h_d = 500 - 334.3 - 126.6 = 39.1 mm and h_r = 126.6 mm; rods
// of l_e 433.4 from the top are anchored l_ad,u = 433.4 - 334.3 - 39.1 = 60 mm. Rounded to whole
// millimetres the input line would read h_ro 334, h_ru 127 and l_e 433, which give neither. Plates of
// a_r 50.5, h_1 60.25 and t_r 4.5 likewise; whole inputs keep printing without decimals.
TEST_F(PrintTest, DecimalInputsPrintAsThePositionHoldsThem)
{
    d.holzart = 2;
    d.holzguete = 2;
    d.b = 140;
    d.h = 500;
    d.h_ro = 334.3;
    d.h_ru = 126.6;
    d.a = 80.5;
    d.verstaerkt = 1;
    d.verst_typ = 1;
    d.fest_gs = 26;
    d.d_r = 6;
    d.l_e = 433.4;
    d.n_gs = 2;
    std::string s = print();
    EXPECT_TRUE(has(s, u8"GL24h ╬b140/500 mm╬r")) << s;
    EXPECT_TRUE(has(s, u8"h╬\\ro╬r = 334.3 mm, h╬\\ru╬r = 126.6 mm, a = 80.5 mm (Bezeichnungen")) << s;
    EXPECT_TRUE(has(s, u8"l╬\\e╬r = 433.4 mm╬r, FK 5.8")) << s;
    EXPECT_TRUE(has(s, u8"h╬\\d╬r = h - h╬\\ro╬r - h╬\\ru╬r = 39.1 mm, h╬\\r╬r = min{h╬\\ro╬r; h╬\\ru╬r} = 126.6 mm"));
    EXPECT_TRUE(has(s, u8"l╬\\ad,u╬r = l╬\\e╬r - h╬\\ro╬r - h╬\\d╬r = 60 mm unter der unteren Risslinie"));

    d.verst_typ = 0;
    d.h_ro = d.h_ru = 180;
    d.a_r = 50.5;
    d.h_1 = 60.25;
    d.t_r = 4.5;
    s = print();
    EXPECT_TRUE(has(s, u8"a╬\\r╬r = 50.5 mm, h╬\\1╬r = 60.25 mm, t╬\\r╬r = 4.5 mm╬r")) << s;
    EXPECT_TRUE(has(s, u8"h╬\\ro╬r = 180 mm, h╬\\ru╬r = 180 mm, a = 80.5 mm")) << s;
}
