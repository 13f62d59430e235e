// The printed calculation forms every value of the opening check from printed values and cited
// formulas: each test reads the printed inputs back, works the results again by the formulas the
// print names, and compares them with the printed results (to the printed precision). The hand
// values in the comments pin the same numbers once more.
#include "test_print_fixture.h"
#include "pdf_text.h"

#include "platform/viewer/oli_viewer.h"

#include <QStandardPaths>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// DIN EN 1995-1-1/NA, NCI NA.6.7: F_tV,d = V h_d / (4 h) (3 - h_d² / h²), F_tM,d = 0.008 M / h_r
// (V in kN, M in kNmm, lengths in mm, forces in kN).
double ftv(double v, double h_d, double h) { return v * h_d / (4.0 * h) * (3.0 - h_d * h_d / (h * h)); }
double ftm(double m_knm, double h_r) { return 0.008 * 1000.0 * m_knm / h_r; }

// DIN EN 1995-1-1/NA, Table NA.12: f_k1,k of glued-in rods by their anchorage length l_ad (mm).
double fk1k(double l_ad)
{
    if (l_ad <= 250) return 4.0;
    if (l_ad <= 500) return 5.25 - 0.005 * l_ad;
    if (l_ad <= 1000) return 3.5 - 0.0015 * l_ad;
    return 2.0;
}

// The list from the opening section on, so that a table's column titles are not taken for those of
// the forces table.
std::string from_opening_section(const std::string& s)
{
    const size_t at = s.find("Querzug am Durchbruch");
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
    EXPECT_TRUE(has(s, u8"F╬\\tV,d╬r = |V╬\\d╬r| h╬\\d╬r / (4 h) (3 - h╬\\d╬r╬/2╬r / h╬/2╬r), "
                       u8"F╬\\tM,d╬r = 0.008 |M╬\\d╬r| / h╬\\r╬r (NA.6.7)"));
    const Heights x = printed_heights(ps, false);
    EXPECT_DOUBLE_EQ(x.h, 320);
    EXPECT_DOUBLE_EQ(x.h_d, 160);
    EXPECT_DOUBLE_EQ(x.h_r, 60);
    const Forces f = printed_forces(s);
    const auto rows = table_rows(from_opening_section(s), "Querzug am Durchbruch");
    ASSERT_EQ(rows.size(), 1u);
    // Nr, f_t,90,d, R_ax,d, γ_M2, aus, then F_tV,d and F_tM,d of the left edge, and four columns on those
    // of the right edge.
    expect_retraced(rows[0], 5, f.v_l, f.m_l, x);
    expect_retraced(rows[0], 9, f.v_r, f.m_r, x);
    EXPECT_EQ(std::vector<std::string>({rows[0][5], rows[0][6], rows[0][9], rows[0][10]}),
              std::vector<std::string>({"3.44", "0.667", "4.47", "1.07"}));

    // The screw at both crack lines, worked again from the printed lengths, the tables' allowance, f_ax,k,
    // d, k_ρ and the head's capacity; the line with the smaller timber capacity is the one named.
    const double d_screw = 8.0;   // the heading's "8 x 300 mm"
    EXPECT_TRUE(has(s, u8"je Seite, ASSY"));
    EXPECT_TRUE(has(s, "8 x 300 mm"));
    const std::string rule = paragraph_having(ps, u8"(Gewinde aus ");
    const double l = number_after(rule, "l = ");
    const double lg = number_after(rule, u8"l╬\\g╬r = ");
    EXPECT_DOUBLE_EQ(l - lg, number_after(rule, u8"l - l╬\\g╬r = "));
    EXPECT_TRUE(has(paragraph_having(ps, u8"l╬\\ef,2╬r = min{"),
                    u8"l╬\\ef,2╬r = min{l╬\\g╬r; p}, l╬\\ef,1╬r = min{l╬\\g╬r + t╬\\1╬r - l; t╬\\1╬r - 10 mm}"));
    const std::string fax_line = paragraph_having(ps, u8"f╬\\ax,k╬r = ");
    const double fax = number_after(fax_line, u8"f╬\\ax,k╬r = ");
    const double krho = number_after(fax_line, u8"╬/0.8╬r = ");
    const double kLastDigit = 0.0005 + 1e-9;   // half a unit of the printed third decimal
    double timber[2] = {0, 0};
    const char* const names[2] = {"oberen", "unteren"};
    for (int line = 0; line < 2; ++line) {
        SCOPED_TRACE(names[line]);
        const auto at = std::find_if(ps.begin(), ps.end(), [&](const std::string& q) {
            return has(q, std::string("An der ") + names[line] + " Risslinie: ");
        });
        ASSERT_TRUE(at + 4 <= ps.end());
        const std::string& where = at[0];
        const double t1 = number_after(where, u8"t╬\\1╬r = ");
        const double p = number_after(where, u8"p = l - t╬\\1╬r = ");
        const double lef2 = number_after(where, u8"l╬\\ef,2╬r = ");
        const double lef1 = number_after(where, u8"l╬\\ef,1╬r = ");
        EXPECT_DOUBLE_EQ(t1 + p, l);
        EXPECT_DOUBLE_EQ(lef2, std::min(lg, p));
        EXPECT_DOUBLE_EQ(lef1, std::min(lg + t1 - l, t1 - 10.0));
        const double r1 = number_after(at[1], u8"R╬\\ax1,k╬r = f╬\\ax,k╬r d l╬\\ef,1╬r k╬\\╦╬r = ");
        const double r2 = number_after(at[1], u8"R╬\\ax2,k╬r = f╬\\ax,k╬r d l╬\\ef,2╬r k╬\\╦╬r = ");
        EXPECT_NEAR(0.001 * fax * d_screw * lef1 * krho, r1, kLastDigit);
        EXPECT_NEAR(0.001 * fax * d_screw * lef2 * krho, r2, kLastDigit);
        const double head = number_after(at[2], u8"R╬\\ax,head,k╬r = f╬\\head,k╬r d╬\\h╬r╬/2╬r k╬\\╦╬r = ");
        timber[line] = number_after(at[3], u8"R╬\\ax,head,k╬r}} = ");
        EXPECT_DOUBLE_EQ(timber[line], std::min(r2, std::max(r1, head))) << at[3];
    }
    // By hand (above): upper t_1 60, p 240, l_ef 50 / 240, timber 5.139; lower t_1 220, p 80, l_ef 210 / 80,
    // timber 8.223. 11 * 8 * 240 * 1.168037 = 24.6689 prints 24.669, where k_ρ cut to 1.168 gives 24.668.
    EXPECT_NEAR(timber[0], 5.139, 0.0005);
    EXPECT_NEAR(timber[1], 8.223, 0.0005);
    EXPECT_TRUE(has(paragraph_having(ps, u8"maßgebend"),
                    u8"maßgebend obere Risslinie: R╬\\ax,Holz,k╬r = 5.139 kN < 8.223 kN an der unteren Risslinie "
                    u8"(die kleinere Tragfähigkeit des Holzes)"));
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

    EXPECT_TRUE(has(s, u8"F╬\\tV,d╬r = |V╬\\d╬r| h╬\\d,V╬r / (4 h) (3 - h╬\\d,V╬r╬/2╬r / h╬/2╬r), "
                       u8"F╬\\tM,d╬r = 0.008 |M╬\\d╬r| / h╬\\r╬r (NA.6.7; Kreis: h╬\\d,V╬r = 0.7 h╬\\d╬r)"));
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
    const auto left = table_rows(section, "Querzug am Durchbruch");
    const auto right = table_rows(section.substr(section.find("#SHOWTABLE") + 1), "SHOWTABLE");
    ASSERT_EQ(left.size(), 1u);
    ASSERT_EQ(right.size(), 1u);
    expect_retraced(left[0], 4, f.v_l, f.m_l, x);
    expect_retraced(right[0], 4, f.v_r, f.m_r, x);
    EXPECT_EQ(std::vector<std::string>({left[0][4], left[0][5], right[0][4], right[0][5]}),
              std::vector<std::string>({"2.13", "0.53", "2.763", "0.853"}));

    // Bending: the chords of a round opening take no added moment, and the table's chord stresses are
    // σ_N + σ_M as the lines of (6.17) to (6.20) read them with Δσ_M,d = 0.
    EXPECT_TRUE(has(s, u8"ú╠╬\\M,o,d╬r = ú╠╬\\M,u,d╬r = 0 (kreisförmiger Durchbruch"));
    const std::string bending = s.substr(s.find("Biegung am Durchbruch"));
    const auto b = table_rows(bending, "Biegung am Durchbruch");
    ASSERT_EQ(b.size(), 1u);
    // V_d changes sign: the row says which forces it holds.
    ASSERT_EQ(b[0].size(), 13u);
    EXPECT_TRUE(b[0][1] == "Mittel" || b[0][1] == "links" || b[0][1] == "rechts" || b[0][1] == "n.n.") << b[0][1];
    // Nr, Kräfte, f_m,d, f_t,d, f_c,d, σ_N, σ_M,o, σ_M,u, σ_o, σ_u, ...
    for (int chord = 0; chord < 2; ++chord)
        EXPECT_NEAR(std::atof(b[0][8 + chord].c_str()),
                    std::atof(b[0][5].c_str()) + std::atof(b[0][6 + chord].c_str()), 0.0011) << chord;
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
    const std::string steel = paragraph_having(ps, u8"Stahl: f╬\\ub╬r ∙ A╬\\s╬r = ");
    EXPECT_TRUE(has(steel, u8"(Zugwert vor k╬\\2╬r; ")) << steel;
    const double fub = number_after(steel, u8"f╬\\ub╬r ∙ A╬\\s╬r = ");
    const double as = number_after(steel, u8"N/mm╬/2╬r ∙ ");
    const double value = number_after(steel, u8"mm╬/2╬r = ");
    EXPECT_DOUBLE_EQ(fub, 400);
    EXPECT_DOUBLE_EQ(as, 20.1);
    EXPECT_NEAR(value, 0.001 * fub * as, 0.005);
    const std::string formula = paragraph_having(ps, u8"N╬\\R,d╬r = k╬\\2╬r f╬\\ub╬r A╬\\s╬r / └╬\\M2╬r mit k╬\\2╬r = ");
    const double k2 = number_after(formula, u8"mit k╬\\2╬r = ");
    const double gamma_m2 = number_after(formula, u8"Tab. 3.4), └╬\\M2╬r = ");
    EXPECT_DOUBLE_EQ(k2, 0.9);
    const auto rows = table_rows(from_opening_section(s), "Querzug am Durchbruch");
    ASSERT_EQ(rows.size(), 1u);
    // Nr, f_t,90,d, f_k1,d, F_t90R,d, N_R,d
    EXPECT_EQ(rows[0][4], "5.789");
    EXPECT_NEAR(std::atof(rows[0][4].c_str()), k2 * value / gamma_m2, 0.0006);
}

namespace {

// The number printed right before `key` (the word before it), NaN when the key is not printed.
double number_before(const std::string& text, const std::string& key)
{
    const size_t at = text.find(key);
    if (at == std::string::npos || at == 0) {
        ADD_FAILURE() << "not printed: " << key << "\n in: " << text;
        return std::nan("");
    }
    const size_t start = text.rfind(' ', at - 1);
    return std::strtod(text.c_str() + (start == std::string::npos ? 0 : start + 1), nullptr);
}

// The paragraphs of the list that lie between two texts.
std::vector<std::string> paragraphs_between(const std::vector<std::string>& ps, const std::string& from,
                                            const std::string& to)
{
    std::vector<std::string> out;
    bool in = false;
    for (const std::string& p : ps) {
        if (p.find(from) != std::string::npos) in = true;
        else if (in && p.find(to) != std::string::npos) break;
        if (in) out.push_back(p);
    }
    return out;
}

size_t occurrences(const std::string& text, const std::string& what)
{
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
    return n;
}

}  // namespace

class PrintRetraceTerms : public PrintRetrace {
protected:
    // k_mod and γ_M of the first load as the forces table prints them (its last two columns).
    void printed_factors(const std::string& s, double* kmod, double* gamma_m)
    {
        const auto rows = table_rows(s, u8"Schnittgrößen");
        ASSERT_FALSE(rows.empty());
        ASSERT_GE(rows[0].size(), 3u);
        *kmod = std::atof(rows[0][rows[0].size() - 2].c_str());
        *gamma_m = std::atof(rows[0].back().c_str());
    }

    // F_t,90,d = F_tV,d + F_tM,d of both edges, from the table's columns (each rounded to hundredths).
    static void expect_sums(const std::vector<std::string>& row, size_t ftv_col)
    {
        for (size_t c : {ftv_col, ftv_col + 4}) {
            ASSERT_GT(row.size(), c + 2);
            EXPECT_NEAR(std::atof(row[c + 2].c_str()), std::atof(row[c].c_str()) + std::atof(row[c + 1].c_str()), 0.0101)
                << c;
        }
    }

    // The embedded lengths' line: l_ad,o and l_ad,u worked again from the printed l, h_ro, h_ru and h_d.
    static void expect_embedded(const std::vector<std::string>& ps, bool round, bool from_bottom, double* l,
                                double* o, double* u)
    {
        const std::string input = paragraph_having(ps, u8"h╬\\ro╬r = ");
        const double h_ro = number_after(input, u8"h╬\\ro╬r = "), h_ru = number_after(input, u8"h╬\\ru╬r = ");
        const double h_d = printed_heights(ps, round).h_d;
        const std::string line = paragraph_having(ps, u8" mm unter der unteren Risslinie");
        *l = number_after(line, " = ");   // the length first: l of a screw, l_e of a rod
        *o = number_before(line, u8" mm über der oberen");
        *u = number_before(line, u8" mm unter der unteren");
        const double inset = round ? 0.15 * h_d : 0.0, far = round ? 0.85 * h_d : h_d;
        EXPECT_TRUE(has(line, from_bottom ? "mm von unten" : "mm von oben")) << line;
        EXPECT_NEAR(*o, from_bottom ? *l - h_ru - far : h_ro + inset, 1e-9) << line;
        EXPECT_NEAR(*u, from_bottom ? h_ru + inset : *l - h_ro - far, 1e-9) << line;
    }
};

// Glued-in rods beside a rectangular opening, a reinforcing bar B500 and a rod of property class 4.6; one
// load V 10 / M 5 at the left edge, V -13 / M -8 at the right, k_mod 0.9, γ_M 1.3 (GL28h), γ_M2 1.25.
// By hand:
//   B500 d_r 14, b 160, h 400, h_ro = h_ru = 160 (h_d 80), l 390 from the bottom:
//     l_ad,o = l - h_ru - h_d = 150, l_ad,u = h_ru = 160; upper line 150 above, 240 below; lower line
//     230 above, 160 below: l_ad = 150 (upper line, above); f_k1,k = 4.0 (l_ad <= 250);
//     A_s = π 14² / 4 = 153.938: 500 * 153.94 = 76970 N -> 76.97 kN (153.9 would give 76.95).
//   FK 4.6 d_r 16, b 160, h 800, h_ro = h_ru = 300 (h_d 200), l 780 from the top:
//     l_ad,o = h_ro = 300, l_ad,u = 780 - 300 - 200 = 280; l_ad = 280 (lower line, below);
//     f_k1,k = 5.25 - 0.005 * 280 = 3.85; A_s = 157: 400 * 157 = 62800 N -> 62.80 kN.
TEST_F(PrintRetraceTerms, RodsFromPrintedNumbers)
{
    struct Case {
        int grade;
        double d_r, h, h_r, l_e;
        int from_bottom;
        double l_ad, fk1k, product;
    };
    const Case cases[] = {{1044, 14, 400, 160, 390, 1, 150, 4.0, 76.97}, {23, 16, 800, 300, 780, 0, 280, 3.85, 62.80}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.grade);
        SetUp();
        use_rods();
        d.holzart = 2;
        d.holzguete = 4;
        d.b = 160;
        d.h = c.h;
        d.h_ro = d.h_ru = c.h_r;
        d.a = 200;
        d.fest_gs = c.grade;
        d.d_r = c.d_r;
        d.l_e = c.l_e;
        d.unten_gs = c.from_bottom;
        two_edged_load();
        const std::string s = print();
        const std::vector<std::string> ps =
            paragraphs_between(paragraph_list(s), "Querzug am Durchbruch", "Biegung am Durchbruch");
        ASSERT_FALSE(ps.empty());
        std::vector<std::string> all = paragraph_list(s);

        double l, o, u;
        expect_embedded(all, false, c.from_bottom != 0, &l, &o, &u);
        // Both sides of both crack lines; the shortest governs.
        const std::string lines = paragraph_having(ps, "obere Risslinie: ");
        const double upper_above = number_after(lines, u8"obere Risslinie: l╬\\ad,o╬r = ");
        const double upper_below = number_after(lines, u8"l╬\\e╬r - l╬\\ad,o╬r = ");
        const double lower_above = number_after(lines, u8"l╬\\e╬r - l╬\\ad,u╬r = ");
        const double lower_below = number_after(lines, u8", l╬\\ad,u╬r = ");
        EXPECT_DOUBLE_EQ(upper_above, o);
        EXPECT_DOUBLE_EQ(upper_above + upper_below, l);
        EXPECT_DOUBLE_EQ(lower_above + lower_below, l);
        EXPECT_DOUBLE_EQ(lower_below, u);
        const std::string governs = paragraph_having(ps, u8"maßgebend ");
        const double l_ad = number_after(governs, u8"l╬\\ad╬r = min{l╬\\ad,o╬r; l╬\\ad,u╬r} = ");
        EXPECT_DOUBLE_EQ(l_ad, std::min({upper_above, upper_below, lower_above, lower_below}));
        EXPECT_DOUBLE_EQ(l_ad, c.l_ad);
        EXPECT_TRUE(has(governs, o <= u ? u8"maßgebend obere Risslinie oberhalb" : u8"maßgebend untere Risslinie unterhalb"))
            << governs;

        // f_k1,k from its row of Table NA.12.
        const std::string fk = paragraph_having(ps, u8"f╬\\k1,k╬r = ");
        EXPECT_TRUE(has(fk, "Tabelle NA.12")) << fk;
        const double f_k1k = number_before(fk, u8" N/mm╬/2╬r (");
        EXPECT_NEAR(f_k1k, fk1k(l_ad), 1e-9);
        EXPECT_NEAR(f_k1k, c.fk1k, 1e-9);

        // The steel line multiplies out to the last digit it prints (at least the hundredth, more where N_R,d
        // needs them).
        const std::string steel = paragraph_having(ps, "Stahl: f");
        const double f = number_after(steel, u8"A╬\\s╬r = ");
        const double as = number_after(steel, u8"N/mm╬/2╬r ∙ ");
        const double product = number_after(steel, u8"mm╬/2╬r = ");
        const std::string product_text = steel.substr(steel.find(u8"mm╬/2╬r = ") + std::strlen(u8"mm╬/2╬r = "));
        const int product_decimals = int(product_text.find(' ') - product_text.find('.') - 1);
        ASSERT_GE(product_decimals, 2) << steel;
        char worked[32];
        std::snprintf(worked, sizeof worked, "%.*f", product_decimals, 0.001 * f * as);
        EXPECT_EQ(std::atof(worked), product) << steel;
        EXPECT_NEAR(product, c.product, 0.005 + 1e-9);

        // The table: f_k1,d, F_t90R,d, N_R,d and the edges' sums from the printed factors.
        double kmod = 0, gamma_m = 0;
        printed_factors(s, &kmod, &gamma_m);
        const std::string formula = paragraph_having(ps, u8"N╬\\R,d╬r = ");
        const double k2 = c.grade == 1044 ? 1.0 : number_after(formula, u8"mit k╬\\2╬r = ");
        const double gamma_m2 = number_after(formula, u8"└╬\\M2╬r = ");
        const auto rows = table_rows(from_opening_section(s), "Querzug am Durchbruch");
        ASSERT_EQ(rows.size(), 1u);
        const auto& r = rows[0];
        ASSERT_EQ(r.size(), 14u);
        const double fk1d = f_k1k * kmod / gamma_m;
        EXPECT_NEAR(std::atof(r[2].c_str()), fk1d, 0.0005 + 1e-9);
        EXPECT_NEAR(std::atof(r[3].c_str()), M_PI * c.d_r * l_ad * fk1d / 1000.0, 0.0005 + 1e-9);
        EXPECT_NEAR(std::atof(r[4].c_str()), k2 * 0.001 * f * as / gamma_m2, 0.001);
        expect_sums(r, 5);

        // Shear: κ_max from the printed a, h and h_d, and τ_m,d of both edges from the printed κ_max, V_d
        // and A_ef (A_ef whole mm², so τ may differ by its rounding as well).
        const std::string kappa_line = paragraph_having(all, u8"╒╬\\max╬r = 1.84 (1 + a/h) (h╬\\d╬r/h)╬/0.2╬r = ");
        EXPECT_TRUE(has(kappa_line, "(DIN EN 1995-1-1/NA, NCI NA.6.7)")) << kappa_line;
        const double kappa = number_after(kappa_line, u8"(h╬\\d╬r/h)╬/0.2╬r = ");
        const double a = number_after(kappa_line, "mit a = "), h = number_after(kappa_line, ", h = ");
        const double hd = number_after(kappa_line, u8"h╬\\d╬r = ");
        EXPECT_NEAR(kappa, 1.84 * (1 + a / h) * std::pow(hd / h, 0.2), 0.0005);
        const double a_ef = number_after(paragraph_having(all, u8"A╬\\ef╬r = b h╬\\ef╬r k╬\\cr╬r = "),
                                         u8"A╬\\ef╬r = b h╬\\ef╬r k╬\\cr╬r = ");
        const auto shear = table_rows(s.substr(s.find("Schub am reduzierten Querschnitt")), "Schub am reduzierten");
        ASSERT_EQ(shear.size(), 1u);
        for (size_t c : {2u, 5u}) {   // Nr, f_v,d, V_d, τ_m,d, u, V_d, τ_m,d, u, u
            const double tau = 1500.0 * kappa * std::atof(shear[0][c].c_str()) / a_ef;
            // Within one unit of τ_m,d's last digit, as a checking engineer reworks it.
            const std::string printed = shear[0][c + 1];
            const double unit = std::pow(10.0, -int(printed.size() - printed.find('.') - 1));
            EXPECT_NEAR(std::atof(printed.c_str()), tau, unit + tau * 0.5 / a_ef) << c;
        }
    }
}

// A round opening with screws: GL28h 160/320, h_ro 65, h_ru 100 (h_d 155), screws l 300 from the top.
// By hand: 0.15 h_d = 23.25; the upper crack line lies 65 + 23.25 = 88.25 below the top, the lower one
// 100 + 23.25 = 123.25 above the bottom; l_ad,o = 88.25, l_ad,u = 300 - 65 - 0.85 * 155 = 103.25;
// h_r = 65 + 23.25 = 88.25, printed once. Shear: h_ef = 165, k_cr = 2.5 / 3.5 = 0.714286,
// A_ef = 160 * 165 * 0.714286 = 18857.1 -> 18857 (0.714 would give 18850, 0.7143 18858).
TEST_F(PrintRetraceTerms, RoundOpeningWithScrewsFromPrintedNumbers)
{
    use_screw_position();
    d.typ_durchbruch = 1;
    d.h_ro = 65;
    d.d_schraube = -1;
    d.mit_unterleg = 0;
    d.unten_sc = 0;
    two_edged_load();
    const std::string s = print();
    const std::vector<std::string> all = paragraph_list(s);
    const std::vector<std::string> ps =
        paragraphs_between(all, "Querzug am Durchbruch", "Biegung am Durchbruch");

    // The crack lines, and the lengths measured from them.
    const Heights x = printed_heights(all, true);
    EXPECT_DOUBLE_EQ(x.h_d, 155);
    const std::string cracks = paragraph_having(ps, u8"Risslinien 0.15 h╬\\d╬r = ");
    const double inset = number_after(cracks, u8"Risslinien 0.15 h╬\\d╬r = ");
    EXPECT_DOUBLE_EQ(inset, 0.15 * x.h_d);
    EXPECT_DOUBLE_EQ(number_after(cracks, u8"die obere h╬\\ro╬r + 0.15 h╬\\d╬r = "), 65 + inset);
    EXPECT_DOUBLE_EQ(number_after(cracks, u8"die untere h╬\\ru╬r + 0.15 h╬\\d╬r = "), 100 + inset);
    double l, o, u;
    expect_embedded(all, true, false, &l, &o, &u);
    EXPECT_DOUBLE_EQ(o, 88.25);
    EXPECT_DOUBLE_EQ(u, 103.25);
    // h_r once, with the digits the forces take.
    EXPECT_DOUBLE_EQ(x.h_r, 88.25);
    size_t h_r_lines = 0;
    for (const std::string& p : ps) h_r_lines += occurrences(p, u8"h╬\\r╬r = ");
    EXPECT_EQ(h_r_lines, 1u);

    // Both lines' two sides make up the screw: from the top t_1 is l_ad,o at the upper line, and p is
    // l_ad,u at the lower one. The line with the smaller timber capacity is named as governing.
    const std::string upper = paragraph_having(ps, "An der oberen Risslinie: ");
    const std::string lower = paragraph_having(ps, "An der unteren Risslinie: ");
    EXPECT_DOUBLE_EQ(number_after(upper, u8"t╬\\1╬r = "), o) << upper;
    EXPECT_DOUBLE_EQ(number_after(upper, u8"t╬\\1╬r = ") + number_after(upper, u8"p = l - t╬\\1╬r = "), l) << upper;
    EXPECT_DOUBLE_EQ(number_after(lower, u8"p = l - t╬\\1╬r = "), u) << lower;
    EXPECT_DOUBLE_EQ(number_after(lower, u8"t╬\\1╬r = ") + number_after(lower, u8"p = l - t╬\\1╬r = "), l) << lower;
    std::vector<double> timber;
    for (const std::string& p : ps)
        if (has(p, u8"R╬\\ax,Holz,k╬r = min{")) timber.push_back(number_after(p, u8"R╬\\ax,head,k╬r}} = "));
    ASSERT_EQ(timber.size(), 2u);
    const std::string gov = paragraph_having(ps, u8"maßgebend ");
    EXPECT_TRUE(has(gov, timber[1] < timber[0] ? u8"maßgebend untere Risslinie" : u8"maßgebend obere Risslinie")) << gov;
    EXPECT_DOUBLE_EQ(number_after(gov, u8"R╬\\ax,Holz,k╬r = "), std::min(timber[0], timber[1])) << gov;

    // The table's sums F_t,90,d = F_tV,d + F_tM,d; Nr, f_t,90,d, R_ax,d, γ_M2, aus, then the edges.
    EXPECT_TRUE(has(s, u8"F╬\\t,90,d╬r = F╬\\tV,d╬r + F╬\\tM,d╬r je Rand (DIN EN 1995-1-1/NA, NCI NA.6.7)"));
    const auto rows = table_rows(from_opening_section(s), "Querzug am Durchbruch");
    ASSERT_EQ(rows.size(), 1u);
    expect_sums(rows[0], 5);

    // k_cr by the German annex's rule and A_ef from it.
    const std::string shear = paragraph_having(all, u8"k╬\\cr╬r = ");
    EXPECT_TRUE(has(shear, u8"k╬\\cr╬r = 2.5 / f╬\\v,k╬r = 2.5 / 3.50 = ")) << shear;
    EXPECT_TRUE(has(shear, "NCI zu 6.1.7(2)")) << shear;
    const double kcr = number_after(shear, "2.5 / 3.50 = ");
    const double a_ef = number_after(shear, u8"A╬\\ef╬r = b h╬\\ef╬r k╬\\cr╬r = ");
    const std::string heights = paragraph_having(all, u8"Balkenbreite b = ");
    const double b = number_after(heights, "Balkenbreite b = ");
    const double h_ef = number_after(heights, u8"h╬\\ef╬r = h╬\\ro╬r + h╬\\ru╬r = ");
    EXPECT_DOUBLE_EQ(h_ef, 65 + 100);
    EXPECT_DOUBLE_EQ(a_ef, std::round(b * h_ef * 2.5 / 3.5));
    EXPECT_DOUBLE_EQ(a_ef, std::round(b * h_ef * kcr));
    EXPECT_DOUBLE_EQ(a_ef, 18857);
}

// An unreinforced round opening: GL28h 160/600, h_ro = h_ru = 255 (h_d 90), a 90; loads k_mod 0.9 and 0.6.
// By hand: l_t,90 = 0.353 * 90 + 0.5 * 600 = 331.77 mm (332 would raise zul F_t,90,d by 0.07 %),
// k_t,90 = (450 / 600)^0.5 = 0.866025; f_t,90,d = 0.5 * 0.9 / 1.3 = 0.346154;
// zul F_t,90,d = 0.5 * 331.77 * 160 * 0.866025 * 0.346154 = 7956.6 N -> 7.957 kN (7.962 with 332).
TEST_F(PrintRetraceTerms, UnreinforcedRoundTensionZoneFromPrintedNumbers)
{
    d.holzart = 2;
    d.holzguete = 4;
    d.typ_durchbruch = 1;
    d.b = 160;
    d.h = 600;
    d.h_ro = d.h_ru = 255;
    d.a = 90;
    d.lasten = {load(10, 5, 0.9, 3), load(40, 30, 0.6, 1)};
    const std::string s = print();
    const std::vector<std::string> all = paragraph_list(s);
    const std::vector<std::string> ps =
        paragraphs_between(all, "Querzug am Durchbruch", "Biegung am Durchbruch");
    const Heights x = printed_heights(all, true);

    const std::string zone = paragraph_having(ps, u8"l╬\\t,90╬r = ");
    EXPECT_TRUE(has(zone, u8"l╬\\t,90╬r = 0.353 h╬\\d╬r + 0.5 h = ")) << zone;
    EXPECT_TRUE(has(zone, u8"k╬\\t,90╬r = min{1; (450 mm / h)╬/0.5╬r} = ")) << zone;
    EXPECT_TRUE(has(zone, "NCI NA.6.7")) << zone;
    const double lt90 = number_after(zone, u8"0.5 h = ");
    const double kt90 = number_after(zone, u8"╬/0.5╬r} = ");
    // l_t,90 from the factors the print states with it.
    const double depth_factor = number_after(zone, u8"l╬\\t,90╬r = "), height_factor = number_after(zone, u8"h╬\\d╬r + ");
    EXPECT_NEAR(lt90, depth_factor * x.h_d + height_factor * x.h, 1e-9);
    EXPECT_NEAR(lt90, 331.77, 1e-9);
    EXPECT_NEAR(kt90, std::min(1.0, std::sqrt(450.0 / x.h)), 5e-4);
    const std::string resist = paragraph_having(ps, u8"zul F╬\\t,90,d╬r = 0.5 l╬\\t,90╬r b k╬\\t,90╬r f╬\\t,90,d╬r");
    const double ft90k = number_after(resist, u8"f╬\\t,90,k╬r = ");
    const double b = number_after(resist, "mit b = ");

    // Every row's zul F_t,90,d from the printed l_t,90, b, k_t,90 and f_t,90,d = k_mod f_t,90,k / γ_M
    // (the forces table's k_mod and γ_M), to the thousandth it prints.
    const auto forces = table_rows(s, u8"Schnittgrößen");
    const auto rows = table_rows(from_opening_section(s), "Querzug am Durchbruch");
    ASSERT_EQ(rows.size(), 2u);
    ASSERT_EQ(forces.size(), 2u);
    for (size_t i = 0; i < rows.size(); ++i) {
        const double kmod = std::atof(forces[i][forces[i].size() - 2].c_str());
        const double gamma_m = std::atof(forces[i].back().c_str());
        const double zul = 0.5 * lt90 * b * kt90 * kmod * ft90k / gamma_m / 1000.0;
        EXPECT_NEAR(std::atof(rows[i][2].c_str()), zul, 0.0005 + 1e-9) << i;
        expect_sums(rows[i], 3);
    }
    EXPECT_EQ(rows[0][2], "7.957");
}

// Under the EC set the screws have no withdrawal: the opening check is not verifiable and its cells
// show short words; shear fails by its number. Every short word of a table is in the legend under it,
// and the summary names the failing shear beside the cause.
TEST_F(PrintRetraceTerms, ShortWordsAreExplainedAndEveryFailingCheckIsNamed)
{
    use_screw_position();
    d.d_schraube = -1;
    d.mit_unterleg = 0;
    ec5_.country = 0;
    d.lasten = {load(150, 5, 0.9, 3)};
    const std::string s = print();

    size_t tables = 0;
    std::vector<std::string> words_seen;
    for (size_t at = s.find("#SHOWTABLE\n"); at != std::string::npos; at = s.find("#SHOWTABLE\n", at + 1)) {
        ++tables;
        const std::string rest = s.substr(at);
        const auto rows = table_rows(rest, "#SHOWTABLE");
        const size_t end = rest.find("#END_OF_TEXT");
        const std::vector<std::string> after = paragraph_list(rest.substr(end));
        const std::string legend = after.empty() ? std::string() : after.front();
        for (const auto& row : rows)
            for (const std::string& cell : row) {
                // A short word: letters with a full stop ("n.e.", "n.n."), no number.
                const bool letter = std::any_of(cell.begin(), cell.end(), [](char c) { return std::isalpha(c & 0xFF); });
                if (!letter || cell.find('.') == std::string::npos) continue;
                words_seen.push_back(cell);
                EXPECT_TRUE(has(legend, cell + ": ")) << cell << " not in the legend: " << legend;
            }
    }
    EXPECT_GE(tables, 3u);
    // The capacities are computed (0 without a withdrawal parameter); the utilisations are not verifiable.
    EXPECT_NE(std::find(words_seen.begin(), words_seen.end(), "n.n."), words_seen.end());

    const std::string summary = s.substr(s.find("Zusammenfassung"));
    const std::string failed = paragraph_having(paragraph_list(summary), u8"Nicht erfüllt: ");
    EXPECT_TRUE(has(failed, u8"Schub am reduzierten Querschnitt u╬\\max╬r = ")) << summary;
    EXPECT_TRUE(has(paragraph_having(paragraph_list(summary), "Gesamtausnutzung"), "nicht nachweisbar")) << summary;

    // No capacity is a number without a withdrawal parameter: the lines say why instead.
    EXPECT_TRUE(has(s, u8"n.e.: nicht ermittelt, ohne deutschen nationalen Anhang gilt kein Ausziehparameter")) << s;
}

// The PDF of a printed calculation can be searched for the words it prints: no ligature glyph stands in
// for "fl" or "ff".
TEST_F(PrintRetraceTerms, PdfTextIsTheWordsPrinted)
{
    if (QStandardPaths::findExecutable("pdftotext").isEmpty()) GTEST_SKIP() << "pdftotext not installed";
    use_screw_position();
    two_edged_load();
    print();
    const std::string pdf = dir.file("POS_07.pdf");
    const oliview::RenderResult res = oliview::render_list_pdf(oli_path, pdf, "POS");
    ASSERT_TRUE(res.ok) << res.error;
    std::string text;
    for (const std::string& page : pdf_pages(pdf)) text += page;
    for (const char* word : {"Auflagermitte", "Kohlenstoffstahl", "Querzug"})
        EXPECT_TRUE(has(text, word)) << word << " not found in:\n" << text;
    for (const char* ligature : {u8"ﬂ", u8"ﬀ", u8"ﬁ"}) EXPECT_FALSE(has(text, ligature)) << ligature;
}

// A countersunk screw of type 13 (d 8, d_k 15, no washer) sits at least 3 d_h deep at either crack line
// (t_1 = 60 >= 45 above, 220 below): its head capacity carries the factor 1.3, and the line under it
// names where that factor and f_head,k come from. R_ax,head,k = 1.3 f_head,k d_h² k_ρ from the printed
// numbers, to the printed last digit.
TEST_F(PrintRetraceTerms, DeepHeadFactorNamesItsSource)
{
    use_screw_position();
    d.typ_schraube = 13;
    d.sc_dk = 15;
    d.mit_unterleg = 0;
    d.d_schraube = -1;
    two_edged_load();
    const std::vector<std::string> ps = paragraph_list(print());
    const std::string head = paragraph_having(ps, u8"R╬\\ax,head,k╬r = ");
    ASSERT_TRUE(has(head, u8"R╬\\ax,head,k╬r = 1.3 f╬\\head,k╬r d╬\\h╬r╬/2╬r ")) << head;
    const double r = number_after(head, u8"╦╬r = ");
    const double f = number_after(head, u8"mit f╬\\head,k╬r = ");
    const double d_h = number_after(head, u8"d╬\\h╬r = d╬\\k╬r = ");
    const double krho = number_after(paragraph_having(ps, u8"f╬\\ax,k╬r = "), u8"╬/0.8╬r = ");
    EXPECT_NEAR(0.001 * 1.3 * f * d_h * d_h * krho, r, 0.0005 + 1e-9) << head;
    const std::string source = paragraph_having(ps, u8"f╬\\head,k╬r nach der Schraubenbemessung");
    // Only the rows that carry the factor are named ("Typ 13", not "Typ 13/15").
    EXPECT_TRUE(has(source, u8"Faktor 1.3 für t╬\\1╬r ≥ 3 d╬\\h╬r nach der Schraubenbemessung Typ 13; nicht")) << source;
    EXPECT_TRUE(has(source, "Typ 13 (nur mit nationalem Anhang)")) << source;
}
