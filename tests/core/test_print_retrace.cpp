// The printed calculation forms every value of the opening check from printed values and cited
// formulas: each test reads the printed inputs back, works the results again by the formulas the
// print names, and compares them with the printed results (to the printed precision). The hand
// values in the comments pin the same numbers once more.
#include "test_print_fixture.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// DIN EN 1995-1-1/NA, NCI NA.6.7: F_tV,d = V h_d / (4 h) (3 - h_d² / h²), F_tM,d = 0.008 M / h_r
// (V in kN, M in kNmm, lengths in mm, forces in kN).
double ftv(double v, double h_d, double h) { return v * h_d / (4.0 * h) * (3.0 - h_d * h_d / (h * h)); }
double ftm(double m_knm, double h_r) { return 0.008 * 1000.0 * m_knm / h_r; }

// The list from the opening section on, so that a table's column titles are not taken for those of
// the forces table.
std::string from_opening_section(const std::string& s)
{
    const size_t at = s.find("Querzugspannung am Durchbruch");
    return at == std::string::npos ? std::string() : s.substr(at);
}

}  // namespace

class PrintRetrace : public PrintTest {
protected:
    // One load with different forces at the two edges (signs do not count).
    void two_edged_load()
    {
        LoadRow r = load(10, 5, 0.9, 3);
        r.v_r = -13;
        r.m_r = -8;
        d.lasten = {r};
    }

    // V_d and M_d of both edges as the forces table prints them.
    struct Forces {
        double v_l, m_l, v_r, m_r;
    };
    static Forces printed_forces(const std::string& s)
    {
        const auto rows = table_rows(s, u8"Schnittgrößen");
        EXPECT_EQ(rows.size(), 1u);
        if (rows.empty() || rows[0].size() < 8) return {NAN, NAN, NAN, NAN};
        // Nr, Name, N_d, V_d, M_d (left), N_d, V_d, M_d (right), ...
        const auto& r = rows[0];
        return {std::atof(r[3].c_str()), std::atof(r[4].c_str()), std::atof(r[6].c_str()), std::atof(r[7].c_str())};
    }

    // h, h_d, the h_d that F_tV,d takes and h_r, read from the print's lines of F_tV,d and F_tM,d.
    struct Heights {
        double h, h_d, h_dv, h_r;
    };
    static Heights printed_heights(const std::vector<std::string>& ps, bool round)
    {
        const std::string line = paragraph_having(ps, u8"h╬\\d╬r = h - h╬\\ro╬r - h╬\\ru╬r = ");
        Heights x;
        x.h = number_after(line, "h = ");
        x.h_d = number_after(line, u8"h╬\\d╬r = h - h╬\\ro╬r - h╬\\ru╬r = ");
        x.h_dv = round ? number_after(line, u8"h╬\\d,V╬r = 0.7 h╬\\d╬r = ") : x.h_d;
        x.h_r = number_after(line, round ? u8"h╬\\r╬r = min{h╬\\ro╬r; h╬\\ru╬r} + 0.15 h╬\\d╬r = "
                                         : u8"h╬\\r╬r = min{h╬\\ro╬r; h╬\\ru╬r} = ");
        return x;
    }

    // The printed F_tV,d and F_tM,d of one edge against those worked from the printed V, M and heights.
    static void expect_retraced(const std::vector<std::string>& row, size_t ftv_col, double v, double m,
                                const Heights& x)
    {
        ASSERT_GT(row.size(), ftv_col + 1);
        // Two decimals printed: the printed value is within half a hundredth of the worked one.
        // The check takes the forces' amounts.
        EXPECT_NEAR(std::atof(row[ftv_col].c_str()), ftv(std::fabs(v), x.h_dv, x.h), 0.0051) << row[ftv_col];
        EXPECT_NEAR(std::atof(row[ftv_col + 1].c_str()), ftm(std::fabs(m), x.h_r), 0.0051) << row[ftv_col + 1];
    }
};

// Rectangular opening, two screws of type 14 d 8 (l 300, thread 290, from the top, no washer) in GL28h
// 160/320, h_ro 60, h_ru 100, a 100; one load V 10 / M 5 at the left edge, V -13 / M -8 at the right.
// By hand: h_d = 320 - 60 - 100 = 160, h_r = min(60, 100) = 60;
//   left:  F_tV = 10 * 160 / 1280 * (3 - 0.25) = 3.4375 -> 3.44, F_tM = 0.008 * 5000 / 60 = 0.6667 -> 0.67
//   right: F_tV = 13 * 0.125 * 2.75 = 4.46875 -> 4.47,         F_tM = 0.008 * 8000 / 60 = 1.0667 -> 1.07
// The screw (k_rho = (425/350)^0.8 = 1.168037, f_ax 11): at the upper line t_1 = 60, p = 240:
//   l_ef,2 = min(290, 240) = 240, l_ef,1 = min(290 + 60 - 300, 60 - 10) = 50, timber min(24.669, max(5.139,
//   13 * 10² * 1.168 = 1.518)) = 5.139 kN; at the lower line t_1 = 220, p = 80: l_ef,2 = 80, l_ef,1 =
//   min(210, 210) = 210, timber min(8.223, 21.585) = 8.223 kN. The upper line governs.
TEST_F(PrintRetrace, RectangularOpeningWithScrews)
{
    use_screw_position();
    d.d_schraube = -1;   // keep the screw data above, whatever tables are loaded
    d.mit_unterleg = 0;
    d.unten_sc = 0;
    two_edged_load();
    const std::string s = print();
    const std::vector<std::string> ps = paragraph_list(s);

    // The forces of the table, worked again from the printed h, h_d, h_r, V and M.
    EXPECT_TRUE(has(s, u8"F╬\\tV,d╬r = V╬\\d╬r h╬\\d╬r / (4 h) (3 - h╬\\d╬r╬/2╬r / h╬/2╬r), "
                       u8"F╬\\tM,d╬r = 0.008 M╬\\d╬r / h╬\\r╬r (NA.6.7)"));
    const Heights x = printed_heights(ps, false);
    EXPECT_DOUBLE_EQ(x.h, 320);
    EXPECT_DOUBLE_EQ(x.h_d, 160);
    EXPECT_DOUBLE_EQ(x.h_r, 60);
    const Forces f = printed_forces(s);
    const auto rows = table_rows(from_opening_section(s), "Querzugspannung am Durchbruch");
    ASSERT_EQ(rows.size(), 1u);
    // Nr, f_t,90,d, R_ax,d, γ_M2, aus, then F_tV,d and F_tM,d of the left edge, and four columns on those
    // of the right edge.
    expect_retraced(rows[0], 5, f.v_l, f.m_l, x);
    expect_retraced(rows[0], 9, f.v_r, f.m_r, x);
    EXPECT_EQ(std::vector<std::string>({rows[0][5], rows[0][6], rows[0][9], rows[0][10]}),
              std::vector<std::string>({"3.44", "0.67", "4.47", "1.07"}));

    // The screw's effective lengths, worked again from the printed lengths and the tables' allowance at
    // the line the print names.
    EXPECT_TRUE(has(paragraph_having(ps, u8"maßgebend"), u8"maßgebend obere Risslinie: 60 mm oberhalb, 240 mm unterhalb"));
    const std::string where = paragraph_having(ps, u8"Risslinie: t╬\\1╬r = ");
    EXPECT_TRUE(has(where, "An der oberen Risslinie")) << where;
    const double t1 = number_after(where, u8"t╬\\1╬r = ");
    const double p = number_after(where, "p = ");
    const double l = number_after(where, "; l = ");
    const double lg = number_after(where, u8"l╬\\g╬r = ");
    const double allowance = number_after(where, u8"l - l╬\\g╬r = ");
    EXPECT_DOUBLE_EQ(t1 + p, l);
    EXPECT_DOUBLE_EQ(l - lg, allowance);
    const std::string lengths = paragraph_having(ps, u8"l╬\\ef,2╬r = min{l╬\\g╬r; p} = ");
    const double lef2 = number_after(lengths, u8"l╬\\ef,2╬r = min{l╬\\g╬r; p} = ");
    const double lef1 = number_after(lengths, u8"l╬\\ef,1╬r = min{l╬\\g╬r + t╬\\1╬r - l; t╬\\1╬r - 10 mm} = ");
    EXPECT_DOUBLE_EQ(lef2, std::min(lg, p));
    EXPECT_DOUBLE_EQ(lef1, std::min(lg + t1 - l, t1 - 10.0));
    EXPECT_DOUBLE_EQ(lef2, 240);
    EXPECT_DOUBLE_EQ(lef1, 50);

    // And the threads' capacities from the printed f_ax,k, d, l_ef and k_rho (k_rho to three decimals).
    const double d_screw = 8.0;   // the heading's "8.0 x 300.0 mm"
    EXPECT_TRUE(has(s, u8"je Seite, ASSY"));
    EXPECT_TRUE(has(s, "8.0 x 300.0 mm"));
    const std::string fax_line = paragraph_having(ps, u8"f╬\\ax,k╬r = ");
    const double fax = number_after(fax_line, u8"f╬\\ax,k╬r = ");
    const double krho = number_after(fax_line, u8"╬/0.8╬r = ");
    const std::string threads = paragraph_having(ps, u8"R╬\\ax1,k╬r = ");
    const double r1 = number_after(threads, u8"R╬\\ax1,k╬r = f╬\\ax,k╬r d l╬\\ef,1╬r k╬\\╦╬r = ");
    const double r2 = number_after(threads, u8"R╬\\ax2,k╬r = f╬\\ax,k╬r d l╬\\ef,2╬r k╬\\╦╬r = ");
    EXPECT_NEAR(0.001 * fax * d_screw * lef1 * krho, r1, 0.0005 * r1 + 0.0005);
    EXPECT_NEAR(0.001 * fax * d_screw * lef2 * krho, r2, 0.0005 * r2 + 0.0005);
    EXPECT_NEAR(r1, 5.139, 0.0005);
    EXPECT_NEAR(r2, 24.669, 0.0005);   // 11 * 8 * 240 * 1.168037 = 24.6689
}

// Round opening with plates: beam C24 120/240, h_ro 60, h_ru 80 (h_d 100), a 100; the same load.
// By hand: h_d,V = 0.7 * 100 = 70, h_r = min(60, 80) + 0.15 * 100 = 75;
//   left:  F_tV = 10 * 70 / 960 * (3 - 4900/57600) = 2.12547 -> 2.13, F_tM = 0.008 * 5000 / 75 = 0.5333 -> 0.53
//   right: F_tV = 13 * 70 / 960 * 2.914931 = 2.76311 -> 2.76,        F_tM = 0.008 * 8000 / 75 = 0.8533 -> 0.85
TEST_F(PrintRetrace, RoundOpeningWithPlates)
{
    d.typ_durchbruch = 1;
    d.h_ro = 60;
    d.h_ru = 80;
    d.verstaerkt = 1;
    d.verst_typ = 0;
    d.a_r = 50;
    d.h_1 = 50;
    d.t_r = 20;
    d.ftk_laschen = 10;
    two_edged_load();
    const std::string s = print();
    const std::vector<std::string> ps = paragraph_list(s);

    EXPECT_TRUE(has(s, u8"F╬\\tV,d╬r = V╬\\d╬r h╬\\d,V╬r / (4 h) (3 - h╬\\d,V╬r╬/2╬r / h╬/2╬r), "
                       u8"F╬\\tM,d╬r = 0.008 M╬\\d╬r / h╬\\r╬r (NA.6.7; Kreis: h╬\\d,V╬r = 0.7 h╬\\d╬r)"));
    const Heights x = printed_heights(ps, true);
    EXPECT_DOUBLE_EQ(x.h_d, 100);
    EXPECT_DOUBLE_EQ(x.h_dv, 70);
    EXPECT_DOUBLE_EQ(x.h_r, 75);
    // The printed h_d,V is 0.7 of the printed h_d, and h_r is formed from the printed h_ro and h_ru.
    EXPECT_DOUBLE_EQ(x.h_dv, 0.7 * x.h_d);
    const std::string input = paragraph_having(ps, u8"h╬\\ro╬r = ");
    const double h_ro = number_after(input, u8"h╬\\ro╬r = "), h_ru = number_after(input, u8"h╬\\ru╬r = ");
    EXPECT_DOUBLE_EQ(x.h_d, x.h - h_ro - h_ru);
    EXPECT_DOUBLE_EQ(x.h_r, std::min(h_ro, h_ru) + 0.15 * x.h_d);

    const Forces f = printed_forces(s);
    const std::string section = from_opening_section(s);
    // Nr, f_t,90,d, f_k2,d, f_t,d, then F_tV,d and F_tM,d of the table's edge.
    // The left edge's table comes first, the right edge's next.
    const auto left = table_rows(section, "Querzugspannung am Durchbruch");
    const auto right = table_rows(section.substr(section.find("#SHOWTABLE") + 1), "SHOWTABLE");
    ASSERT_EQ(left.size(), 1u);
    ASSERT_EQ(right.size(), 1u);
    expect_retraced(left[0], 4, f.v_l, f.m_l, x);
    expect_retraced(right[0], 4, f.v_r, f.m_r, x);
    EXPECT_EQ(std::vector<std::string>({left[0][4], left[0][5], right[0][4], right[0][5]}),
              std::vector<std::string>({"2.13", "0.53", "2.76", "0.85"}));

    // Bending: the chords of a round opening take no added moment, and the table's chord stresses are
    // σ_N + σ_M as the lines of (6.17) to (6.20) read them with Δσ_M,d = 0.
    EXPECT_TRUE(has(s, u8"ú╠╬\\M,o,d╬r = ú╠╬\\M,u,d╬r = 0 (kreisförmiger Durchbruch"));
    const std::string bending = s.substr(s.find("Biegung am Durchbruchquerschnitt"));
    const auto b = table_rows(bending, "Biegung am Durchbruchquerschnitt");
    ASSERT_EQ(b.size(), 1u);
    ASSERT_EQ(b[0].size(), 12u);
    // Nr, f_m,d, f_t,d, f_c,d, σ_N, σ_M,o, σ_M,u, σ_o, σ_u, ...
    for (int chord = 0; chord < 2; ++chord)
        EXPECT_NEAR(std::atof(b[0][7 + chord].c_str()),
                    std::atof(b[0][4].c_str()) + std::atof(b[0][5 + chord].c_str()), 0.0011) << chord;
}

// Glued-in rods of FK 4.6 (f_ub 400) d 6 (A_s 20.1 mm², ISO 898-1): the print names f_ub A_s = 400 * 20.1
// = 8.04 kN as the steel's tensile value before k_2, never as N_R,k, and the table's N_R,d is worked again
// from it: 0.9 * 8.04 / 1.25 = 5.7888 -> 5.789.
TEST_F(PrintRetrace, RodSteelIsNamedBeforeK2)
{
    use_rods();
    const std::string s = print();
    const std::vector<std::string> ps = paragraph_list(s);
    EXPECT_FALSE(has(s, u8"N╬\\R,k╬r"));
    const std::string steel = paragraph_having(ps, u8"Stahl: f╬\\ub╬r A╬\\s╬r = ");
    EXPECT_TRUE(has(steel, u8"(Zugwert vor k╬\\2╬r)")) << steel;
    const double fub = number_after(steel, u8"f╬\\ub╬r A╬\\s╬r = ");
    const double as = number_after(steel, u8"N/mm╬/2╬r ");
    const double value = number_after(steel, u8"mm╬/2╬r = ");
    EXPECT_DOUBLE_EQ(fub, 400);
    EXPECT_DOUBLE_EQ(as, 20.1);
    EXPECT_NEAR(value, 0.001 * fub * as, 0.005);
    const std::string formula = paragraph_having(ps, u8"N╬\\R,d╬r = k╬\\2╬r f╬\\ub╬r A╬\\s╬r / └╬\\M2╬r mit k╬\\2╬r = ");
    const double k2 = number_after(formula, u8"mit k╬\\2╬r = ");
    const double gamma_m2 = number_after(formula, u8"Tab. 3.4), └╬\\M2╬r = ");
    EXPECT_DOUBLE_EQ(k2, 0.9);
    const auto rows = table_rows(from_opening_section(s), "Querzugspannung am Durchbruch");
    ASSERT_EQ(rows.size(), 1u);
    // Nr, f_t,90,d, f_k1,d, F_t90R,d, N_R,d
    EXPECT_EQ(rows[0][4], "5.789");
    EXPECT_NEAR(std::atof(rows[0][4].c_str()), k2 * value / gamma_m2, 0.0006);
}
